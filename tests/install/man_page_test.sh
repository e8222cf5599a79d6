#!/usr/bin/env bash
# The manual page renders without a warning and names every command, every
# option --help names and every environment setting the code reads.
set -euo pipefail
page=$1
program=$2
source=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/help_options.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
warnings=$(groff -ww -z -man "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"

text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<<"$text" || fail "no section $section"
done
for command in preview print render lines settings printers; do
  grep -qE "^ +$command( |$)" <<<"$text" || fail "command $command is not described"
done
options=$(help_options "$program")
[ "$(wc -l <<<"$options")" -gt 30 ] || fail "--help names too few options: $options"
while read -r option; do
  # An option is described where it begins a paragraph's term.
  grep -qE "^ +([-A-Za-z0-9]+, )*$option([ ,=]|$)" <<<"$text" || fail "option $option is not described"
done <<<"$options"
variables=$(grep -rhoE 'getenv\("[A-Z_]+"\)' "$source"/{cli,compose,dialogs,engine,host,output,pdf,preview_dialog,page_setup,text} |
  sed -E 's/getenv\("([A-Z_]+)"\)/\1/' | sort -u)
[ -n "$variables" ] || fail "no environment settings found in the code"
while read -r variable; do
  grep -qE "^ +([A-Z_]+, )*$variable(,|$)" <<<"$text" || fail "environment setting $variable is not described"
done <<<"$variables"
echo "the manual page renders cleanly and describes $(wc -l <<<"$options") options and $(wc -l <<<"$variables") environment settings"
