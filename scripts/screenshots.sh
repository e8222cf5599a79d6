#!/usr/bin/env bash
# Takes the pictures in docs/ on an X server of their own (Xvfb) under a
# window manager (openbox, when installed), with the print dialog listing
# the queues of a private print server:
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
# Each window is taken in four looks: NAME.png at one device pixel a pixel,
# NAME@2x.png at two, and NAME-dark.png and NAME-dark@2x.png in a dark
# theme's colours. Then a rendered page (docs/page-render.png: the same at
# any pixel ratio) and the icons' contact sheet (docs/icons.png).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(realpath -- "${1:-$root/build}")
bin=$build/bin
for program in preview_dialogs_screenshot page_setup_screenshot host_screenshot folioscope; do
  [ -x "$bin/$program" ] || { echo "screenshots.sh: no $bin/$program; build first" >&2; exit 1; }
done
[ -x "$build/resources/make_icons" ] ||
  { echo "screenshots.sh: no $build/resources/make_icons; build first" >&2; exit 1; }

work=$(mktemp -d /tmp/folioscope-shots.XXXXXX)
cups=$work/cups
cleanup() {
  "$here/cups/stop.sh" "$cups" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"$here/cups/start.sh" "$cups"
# The built-in printer's paper is Letter on every machine the pictures are taken on,
# and the windows speak English.
export CUPS_SERVERROOT=$cups/conf PAPERSIZE=letter LANGUAGE=en
lpadmin -p Office -v "capture://$cups/jobs" -P "$root/tests/printing/office.ppd" \
  -L "Second floor, room 12" -E >/dev/null 2>&1
lpadmin -p Capture -L "Test room" >/dev/null 2>&1

cat >"$work/take.sh" <<SHOTS
set -e
if command -v openbox >/dev/null; then openbox & sleep 1; fi
export QT_QPA_PLATFORM=xcb FOLIOSCOPE_PDF_DIR="\$HOME/Documents/Folioscope"
docs="$root/docs"
# shot NAME PROGRAM [KIND]: the four looks of one window.
shot() {
  local name=\$1 program=$bin/\$2
  shift 2
  "\$program" "\$@" "\$docs/\$name.png"
  "\$program" --scale 2 "\$@" "\$docs/\$name@2x.png"
  "\$program" --dark "\$@" "\$docs/\$name-dark.png"
  "\$program" --dark --scale 2 "\$@" "\$docs/\$name-dark@2x.png"
}
shot preview-zoom-100 preview_dialogs_screenshot zoom100
shot preview-zoom-page preview_dialogs_screenshot zoompage
shot preview-zoom-dualpage preview_dialogs_screenshot zoomdual
shot print-dialog preview_dialogs_screenshot print
shot properties-box preview_dialogs_screenshot properties
shot font-dialog-reduced preview_dialogs_screenshot font
shot page-setup page_setup_screenshot
shot host-window host_screenshot
SHOTS
xvfb-run -a -s "-screen 0 2400x1600x24" bash "$work/take.sh"

# A page as render writes it: the manual's source with line numbers over
# the background picture.
QT_QPA_PLATFORM=offscreen "$bin/folioscope" render "$root/manual/index.html" --page 1 \
  --set PPZoom=7 --set PPLineNumbers=1 --set PPShowBGImage=1 -o "$root/docs/page-render.png"
"$build/resources/make_icons" "$work/icons" --sheet "$root/docs/icons.png"
echo "docs/: preview-zoom-{100,page,dualpage}, print-dialog, properties-box," \
  "font-dialog-reduced, page-setup, host-window (each also @2x, -dark, -dark@2x)," \
  "page-render.png, icons.png"
