#!/usr/bin/env bash
# Takes the pictures in docs/ of the preview's dialogs on an X server of
# their own (Xvfb) under a window manager (openbox, when installed), with
# the print dialog listing the queues of a private print server:
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(realpath -- "${1:-$root/build}")
bin=$build/bin
for program in preview_dialogs_screenshot page_setup_screenshot host_screenshot; do
  [ -x "$bin/$program" ] || { echo "screenshots.sh: no $bin/$program; build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/folioscope-shots.XXXXXX)
cups=$work/cups
cleanup() {
  "$here/cups/stop.sh" "$cups" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"$here/cups/start.sh" "$cups"
export CUPS_SERVERROOT=$cups/conf
lpadmin -p Office -v "capture://$cups/jobs" -P "$root/tests/printing/office.ppd" \
  -L "Second floor, room 12" -E >/dev/null 2>&1
lpadmin -p Capture -L "Test room" >/dev/null 2>&1

cat >"$work/take.sh" <<SHOTS
set -e
if command -v openbox >/dev/null; then openbox & sleep 1; fi
export QT_QPA_PLATFORM=xcb FOLIOSCOPE_PDF_DIR="\$HOME/Documents/Folioscope"
"$bin/preview_dialogs_screenshot" print "$root/docs/print-dialog.png"
"$bin/preview_dialogs_screenshot" properties "$root/docs/properties-box.png"
"$bin/preview_dialogs_screenshot" font "$root/docs/font-dialog-reduced.png"
SHOTS
xvfb-run -a -s "-screen 0 1600x1200x24" bash "$work/take.sh"
echo "docs/print-dialog.png, docs/properties-box.png, docs/font-dialog-reduced.png"
