#!/usr/bin/env bash
# The desktop entry is valid and offers the program for text files, which it
# opens in the preview.
set -euo pipefail
entry=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/install-deps.sh)"
desktop-file-validate "$entry" || fail "desktop-file-validate finds fault"
main=$(sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry")
grep -qx 'Exec=folioscope preview %f' <<<"$main" || fail "Exec does not open the file in the preview"
grep -qE '^MimeType=(.*;)?text/plain;' <<<"$main" || fail "text/plain is not among its types"
echo "the desktop entry is valid and opens text files"
