#!/usr/bin/env bash
# The bash completion, sourced as bash-completion sources it, asked as bash
# asks it: commands, each command's options, fields after --set, printers
# from the program, papers (the named printer's), sides, files; every option
# --help names is offered by some command.
set -uo pipefail
script=$1
bin=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/help_options.sh"
export PATH="$bin:$PATH" QT_QPA_PLATFORM=offscreen
. "$script" || { echo "FAIL: the script does not load" >&2; exit 1; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The completions of the last word, one a line, sorted.
completions() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _folioscope 2>/dev/null
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {  # EXPECTED (lines) WORDS...
  local expected=$1 got
  shift
  got=$(completions "$@")
  [ "$got" = "$(sort <<<"$expected" | sed '/^$/d')" ] || fail "$* gives [$got], not [$expected]"
}

expect_among() {  # WANTED (lines) WORDS...
  local wanted=$1 got line
  shift
  got=$(completions "$@")
  while read -r line; do
    grep -qxF -- "$line" <<<"$got" || fail "$* lacks $line: [$got]"
  done <<<"$wanted"
}

expect_not_among() {
  local unwanted=$1 got line
  shift
  got=$(completions "$@")
  while read -r line; do
    ! grep -qxF -- "$line" <<<"$got" || fail "$* offers $line"
  done <<<"$unwanted"
}

complete -p folioscope | grep -q -- '-F _folioscope' || fail "no completion for folioscope"

expect $'preview\nprint\nprinters' folioscope pr
expect $'print\npreview\nprinters\nrender\nlines\nsettings' folioscope ''
expect $'--paper\n--pages\n--pages-per-sheet' folioscope print --pa
expect $'--paper' folioscope -q lines --pap
expect_among $'--defaults\n--margins\n--set\n-o' folioscope settings -
expect_not_among $'--pages\n--copies\n-P\n--paper' folioscope settings -
expect_not_among $'--pages\n-n\n--quiet' folioscope render --
expect $'-P\n-d\n--printer' folioscope printers -
expect $'--help\n--version' folioscope --
expect 'PPMarginTop=' folioscope settings --set PPMarginT
expect $'PPFooterTitles[0]=\nPPFooterTitles[1]=\nPPFooterTitles[2]=' folioscope print --set PPFooterTi
expect '' folioscope settings --set PPZoom = ''
expect $'one\nlong\nshort' folioscope print --sides ''
expect 'long' folioscope print --sides = l
expect $'1\n2\n4' folioscope print --pages-per-sheet ''
expect $'A4\nA3\nA5' folioscope print -M A
expect $'A4\nLetter\nLegal\nA3\nA5' folioscope preview --paper ''
expect 'PDF\ File' folioscope print -P PD
expect 'PDF\ File' folioscope print --printer = "'PD"
expect_among "$(folioscope printers | cut -f 1 | while IFS= read -r p; do printf '%q\n' "$p"; done)" \
  folioscope print -d ''
# After a printer, that printer's own papers.
expect $'A4\nLetter\nLegal\nA3\nA5' folioscope print -P 'PDF\ File' -M ''
expect $'A4\nA3\nA5' folioscope lines --printer = "'PDF File'" --paper A
if [ -n "${CUPS_SERVERROOT:-}" ]; then
  expect_among 'Capture' folioscope print -P ''
  expect "$(folioscope printers -P Capture)" folioscope print -P Capture -M ''
  expect "$(folioscope printers -P Capture)" folioscope render -PCapture --paper ''
  expect "$(folioscope printers -P Capture)" folioscope print --printer = Capture -q -M ''
  [ "$(folioscope printers -P Capture)" != "$(folioscope printers -P 'PDF File')" ] ||
    fail "the test queue's papers do not tell the printers apart"
fi
expect '' folioscope print --copies ''

# Files: after a command that takes them, after -o and --settings.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a one.txt" "$work/b.txt" "$work/-r"
mkdir "$work/sub"
cd "$work"
expect $'-r\na one.txt\nb.txt\nsub' folioscope lines ''
expect $'a one.txt' folioscope print -q a
expect $'b.txt' folioscope settings --settings b
expect $'-r\na one.txt\nb.txt\nsub' folioscope render x --page 1 -o ''
expect '' folioscope settings ''
expect $'-r' folioscope lines -- -r

# Every option --help names is offered where it belongs.
offered=$(for command in '' preview print render lines settings; do
  completions folioscope $command -
done | sort -u)
while read -r option; do
  grep -qxF -- "$option" <<<"$offered" || fail "$option is never offered"
done < <(help_options folioscope)

[ $failures -eq 0 ] || exit 1
echo "completion offers what each word wants"
