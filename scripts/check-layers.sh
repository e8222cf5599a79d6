#!/usr/bin/env bash
# Checks that each subsystem includes only those listed before it, and that
# the drawing layer neither talks to the print server nor decodes image
# files. Prints each breach and exits 1 when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
order=(engine text pdf images printing compose output dialogs preview_dialog page_setup host cli)
status=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  allowed=" ${order[*]:0:i} $folder "
  while IFS= read -r line; do
    used=${line#*\#include \"}
    used=${used%%/*}
    case "$allowed" in
      *" $used "*) ;;
      *) case " ${order[*]} " in *" $used "*)
           echo "layers: ${line%%:*} includes $used, a layer above $folder"; status=1 ;; esac ;;
    esac
  done < <(grep -H '^#include "[a-z_]*/' "$root/$folder"/*.h "$root/$folder"/*.cpp 2>/dev/null |
           sed "s#^$root/##")
done
# The drawing layer draws: queues and image files are below it.
if grep -nE 'cups/|PPCups\(|QImageReader|png\.h' "$root"/compose/*.h "$root"/compose/*.cpp; then
  echo "layers: compose/ calls the print server or decodes an image file"
  status=1
fi
exit $status
