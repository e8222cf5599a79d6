#!/bin/sh
# Print server backend that keeps each job's document. The device URI is
# capture://FOLDER; job N becomes FOLDER/N.pdf, and FOLDER/N.title holds the
# job title. The title is written first and the document renamed into place
# last, so a reader that sees N.pdf sees it whole with its title.
#   capture                                   list the device
#   capture job user title copies options [file]

if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Keeps each job as a file"'
  exit 0
fi
if [ $# -lt 5 ] || [ $# -gt 6 ]; then
  echo "ERROR: usage: capture job user title copies options [file]" >&2
  exit 1
fi

job=$1
title=$3
folder=${DEVICE_URI#capture://}
case $folder in
  /*) ;;
  *) echo "ERROR: device URI must be capture:///absolute/folder" >&2; exit 1 ;;
esac
case $job in
  '' | *[!0-9]*) echo "ERROR: bad job id $job" >&2; exit 1 ;;
esac

umask 022
mkdir -p "$folder" || exit 1
tmp=$folder/.$job.tmp

printf '%s' "$title" >"$tmp" && mv -f "$tmp" "$folder/$job.title" || exit 1
if [ $# -eq 6 ]; then
  cat -- "$6" >"$tmp"
else
  cat >"$tmp"
fi || { rm -f "$tmp"; exit 1; }
mv -f "$tmp" "$folder/$job.pdf" || exit 1
echo "INFO: kept job $job as $folder/$job.pdf" >&2
exit 0
