#!/usr/bin/env bash
# Brings the Qt Linguist files up to date with the texts marked in the code:
# translations/folioscope_*.ts, or the copies of them in FOLDER when one is
# named. A text new in the code comes in unfinished, one gone from it goes.
# LUPDATE names the tool when it is not /usr/lib/qt6/bin/lupdate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -- "${1:-$root/translations}")
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
# Every folder of the program's code; the windows' texts lie in some of them.
sources=(engine text pdf images printing resources compose output dialogs preview_dialog
         page_setup host cli install)
shopt -s nullglob
files=("$folder"/folioscope_*.ts)
[ ${#files[@]} -gt 0 ] || { echo "no folioscope_*.ts in $folder" >&2; exit 1; }
# lupdate reads the code without the system's headers; what it says of
# their names is left out.
harmless='Qualifying with unknown namespace/class ::std$'
harmless+='|Ignoring definition of undeclared qualified class$'
for ts in "${files[@]}"; do
  language=$(basename "$ts" .ts)
  language=${language#folioscope_}
  "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h -I . \
    -source-language en -target-language "$language" "${sources[@]}" -ts "$ts" 2>&1 |
    { grep -Ev "$harmless" || true; } >&2
done
