#!/usr/bin/env bash
# The translations are whole and up to date: lupdate finds no text marked in
# the code that a .ts file lacks and none that it holds beyond them; every
# text is translated (lrelease counts none unfinished or left out), and each
# translation keeps its source's placeholders.
#   translations_test.sh SOURCE_DIR LUPDATE LRELEASE LCONVERT
set -euo pipefail
source=$1
lupdate=$2
lrelease=$3
lconvert=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
files=("$source"/translations/folioscope_*.ts)
[ ${#files[@]} -gt 0 ] || fail "no translations in $source/translations"
cp "${files[@]}" "$work/"
LUPDATE=$lupdate bash "$source/scripts/update-translations.sh" "$work"

# The placeholders of a text, sorted: "%1 %2".
placeholders() { grep -o '%[0-9]' <<<"$1" | sort | tr '\n' ' '; }

for ts in "${files[@]}"; do
  name=$(basename "$ts")
  diff -u "$ts" "$work/$name" >"$work/$name.diff" ||
    fail "$name is not what lupdate makes of the code; scripts/update-translations.sh" \
      "brings it up to date:
$(cat "$work/$name.diff")"
  ! grep -n 'type="\(unfinished\|vanished\|obsolete\)"' "$ts" ||
    fail "$name holds the entries above unfinished or gone"
  report=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm")
  grep -Eq '\(([0-9]+) finished and 0 unfinished\)' <<<"$report" ||
    fail "lrelease finds $name unfinished: $report"
  ! grep -q 'Ignored' <<<"$report" || fail "lrelease leaves texts of $name out: $report"

  # Each entry's source and translation, as msgid and msgstr, each made one
  # line again where the file breaks it.
  "$lconvert" -of po "$ts" -o "$work/${name%.ts}.po"
  awk '/^"/ { sub(/^"/, ""); held = substr(held, 1, length(held) - 1) $0; next }
       NR > 1 { print held } { held = $0 } END { print held }' \
    "$work/${name%.ts}.po" >"$work/${name%.ts}.lines"
  checked=0
  while IFS= read -r line; do
    case $line in
      'msgid "'*) id=${line#msgid \"}; id=${id%\"} ;;
      'msgstr "'*)
        text=${line#msgstr \"}
        text=${text%\"}
        [ -n "$id" ] || continue
        [ -n "$text" ] || fail "$name leaves \"$id\" untranslated"
        [ "$(placeholders "$id")" = "$(placeholders "$text")" ] ||
          fail "$name: \"$text\" lacks the placeholders of \"$id\""
        checked=$((checked + 1)) ;;
    esac
  done <"$work/${name%.ts}.lines"
  messages=$(grep -c '<message>' "$ts")
  [ "$checked" -eq "$messages" ] || fail "$name: $checked of its $messages texts read"
done
echo "${#files[@]} translation(s) whole and up to date"
