#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what lands where, then
# builds the embedding example against the installed package and runs it.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/folioscope lib/folioscope/folioscope lib/folioscope/background/archer.jpg \
         lib/folioscope/background/chess.jpg lib/folioscope/background/cowgirl.bmp \
         lib/folioscope/manual/index.html share/applications/folioscope.desktop \
         share/icons/hicolor/256x256/apps/folioscope.png include/folioscope/folioscope.h \
         include/folioscope/engine/settings.h lib/cmake/Folioscope/FolioscopeConfig.cmake \
         share/man/man1/folioscope.1 share/bash-completion/completions/folioscope; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
ls "$prefix"/lib/libfolioscope.so* >/dev/null || fail "missing the shared library"
[ "$("$prefix/bin/folioscope" --version)" = "folioscope 5.12" ] || fail "installed program"
desktop-file-validate "$prefix/share/applications/folioscope.desktop" ||
  fail "the installed desktop entry"
MANPATH="$prefix/share/man" man -w folioscope >/dev/null 2>&1 || fail "man does not find the manual page"
bash -c ". '$prefix/share/bash-completion/completions/folioscope' && complete -p folioscope" >/dev/null ||
  fail "the installed completion does not load"

# The example, built against the installed package only.
cmake -S "$source/examples/embed" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null
printf 'Hello from a program that embeds the preview.\nSecond line.\n' >"$work/doc.txt"
mkdir -p "$work/jobs"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM FOLIOSCOPE_PDF_DIR="$work/jobs" \
  LD_LIBRARY_PATH="$prefix/lib" "$work/example/embed_example" "$work/doc.txt"
pdf=$(ls "$work"/jobs/*.pdf 2>/dev/null | head -n 1)
[ -n "$pdf" ] || fail "the example printed no job"
pdftotext "$pdf" - | grep -q "Hello from a program that embeds the preview." ||
  fail "the job lacks the document's text"
echo "installed and embedded: $(pdfinfo "$pdf" | grep Pages)"
