#!/usr/bin/env bash
# Prints a one-page PDF to the default queue of the test print server and
# checks that the queue is Capture (Letter, 600 dpi) and that the job lands
# in the capture folder unchanged and under its title.
set -euo pipefail
: "${FOLIOSCOPE_CAPTURE_DIR:?set by the cups fixture}"
: "${CUPS_SERVERROOT:?set by the cups fixture}"
export LC_ALL=C
unset LPDEST PRINTER

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A Letter page with one line on it; the cross-reference offsets are counted
# from the bytes written.
pdf=$work/page.pdf
content='0 0 1 RG 4 w 72 72 m 540 720 l S'
objects=(
  '<< /Type /Catalog /Pages 2 0 R >>'
  '<< /Type /Pages /Kids [3 0 R] /Count 1 >>'
  '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << >> >>'
  "<< /Length ${#content} >>
stream
$content
endstream"
)
body=$'%PDF-1.4\n'
offsets=()
for i in "${!objects[@]}"; do
  offsets+=("${#body}")
  body+="$((i + 1)) 0 obj"$'\n'"${objects[$i]}"$'\n'"endobj"$'\n'
done
xref=${#body}
body+="xref"$'\n'"0 $((${#objects[@]} + 1))"$'\n'"0000000000 65535 f "$'\n'
for off in "${offsets[@]}"; do
  body+=$(printf '%010d 00000 n ' "$off")$'\n'
done
body+="trailer"$'\n'"<< /Size $((${#objects[@]} + 1)) /Root 1 0 R >>"$'\n'
body+="startxref"$'\n'"$xref"$'\n'"%%EOF"$'\n'
printf '%s' "$body" >"$pdf"
pdfinfo "$pdf" >/dev/null 2>"$work/pdfinfo.err" || fail "test PDF is broken: $(cat "$work/pdfinfo.err")"
[ ! -s "$work/pdfinfo.err" ] || fail "test PDF has errors: $(cat "$work/pdfinfo.err")"

default=$(lpstat -d)
[ "$default" = "system default destination: Capture" ] || fail "default queue: $default"

options=$(lpoptions -p Capture -l)
grep -qx 'PageSize/Media Size: \*Letter' <<<"$options" || fail "page sizes: $options"
grep -qx 'Resolution/Resolution: \*600dpi' <<<"$options" || fail "resolutions: $options"

reply=$(lp -t "Print Job" "$pdf")
job=$(sed -n 's/^request id is Capture-\([0-9][0-9]*\) .*/\1/p' <<<"$reply")
[ -n "$job" ] || fail "lp did not queue on Capture: $reply"

out=$FOLIOSCOPE_CAPTURE_DIR/$job.pdf
for _ in $(seq 300); do
  [ -f "$out" ] && break
  sleep 0.1
done
[ -f "$out" ] || fail "job $job not captured in $FOLIOSCOPE_CAPTURE_DIR within 30 s"

cmp -s "$pdf" "$out" || fail "captured document differs from the one printed"
pages=$(pdfinfo "$out" | sed -n 's/^Pages:[[:space:]]*//p')
[ "$pages" = 1 ] || fail "captured document has '$pages' pages"
title_file=$FOLIOSCOPE_CAPTURE_DIR/$job.title
printf 'Print Job' | cmp -s - "$title_file" || fail "captured title is '$(cat "$title_file")'"
echo "job $job captured: 1 page, title 'Print Job'"
