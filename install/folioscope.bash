# Completion of the folioscope command line in bash: commands, the options
# each command takes, the fields after --set, printers (as the program
# lists them), papers (the named printer's own), sides, pages per sheet,
# fonts and files.

_folioscope_record_options="--settings --set -r --landscape -R --portrait -f --font --font-size
  --header --footer -B --no-header --no-footer -C --line-numbers --no-line-numbers --wrap
  --no-wrap --margins"
_folioscope_printer_options="-P -d --printer -M --paper"

# The options of a command ("" for none).
_folioscope_options() {
  case $1 in
    preview | lines) echo "$_folioscope_record_options $_folioscope_printer_options --" ;;
    print)
      echo "$_folioscope_record_options $_folioscope_printer_options -o --pages -n --copies
        --sides -2 -4 --pages-per-sheet -q --quiet --" ;;
    render) echo "$_folioscope_record_options $_folioscope_printer_options --page -o --" ;;
    settings) echo "$_folioscope_record_options --defaults -o" ;;
    printers) echo "-P -d --printer" ;;
    *) echo "-h --help --version" ;;
  esac
}

# A word as the shell will pass it: without its quotes and backslashes.
_folioscope_unquoted() {
  local word=${1//\\/}
  word=${word#[\'\"]}
  echo "${word%[\'\"]}"
}

# Sets COMPREPLY to the lines of standard input that begin with $1, each
# quoted for the shell.
_folioscope_reply_lines() {
  local line
  COMPREPLY=()
  while IFS= read -r line; do
    [[ -n $line && $line == "$1"* ]] && COMPREPLY+=("$(printf '%q' "$line")")
  done
}

_folioscope() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]}
  # "--printer=Cap" comes as "--printer" "=" "Cap".
  local valued=""
  if [[ $cur == "=" ]]; then
    cur=""
    valued=1
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
    valued=1
  fi
  # After --set NAME= the value is the user's own.
  [[ -n $valued && $prev != -* ]] && return
  # Quotes the user began are not part of what is matched.
  cur=${cur#[\'\"]}

  local command="" i word ended="" printer=""
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --settings | --set | -P | -d | --printer | -M | --paper | -o | --output | --page | --pages | \
        -n | --copies | --sides | --pages-per-sheet | -f | --font | --font-size | --header | \
        --footer | --margins)
        ((i++))
        [[ ${COMP_WORDS[i]} == "=" ]] && ((i++))
        if [[ $word == -P || $word == -d || $word == --printer ]] && ((i < COMP_CWORD)); then
          printer=$(_folioscope_unquoted "${COMP_WORDS[i]}")
        fi
        ;;
      -P?* | -d?*) [[ -z $ended ]] && printer=$(_folioscope_unquoted "${word:2}") ;;
      =) ((i++)) ;;
      --) ended=1 ;;
      -*) ;;
      *) [[ -z $command ]] && command=$word ;;
    esac
  done

  case $prev in
    -P | -d | --printer)
      _folioscope_reply_lines "$cur" < <("$program" printers 2>/dev/null | cut -f 1)
      return
      ;;
    -M | --paper)
      if [[ -n $printer ]]; then
        _folioscope_reply_lines "$cur" < <("$program" printers -P "$printer" 2>/dev/null)
      else
        COMPREPLY=($(compgen -W "A4 Letter Legal A3 A5" -- "$cur"))
      fi
      return
      ;;
    --sides)
      COMPREPLY=($(compgen -W "one long short" -- "$cur"))
      return
      ;;
    --pages-per-sheet)
      COMPREPLY=($(compgen -W "1 2 4" -- "$cur"))
      return
      ;;
    --set)
      local fields
      fields=$("$program" settings --defaults 2>/dev/null | sed 's/=.*/=/')
      COMPREPLY=($(compgen -W "$fields" -- "$cur"))
      compopt -o nospace 2>/dev/null
      return
      ;;
    -f | --font)
      command -v fc-list >/dev/null &&
        _folioscope_reply_lines "$cur" < <(fc-list : family 2>/dev/null | sed 's/,.*//' | sort -u)
      return
      ;;
    --settings | -o | --output)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --page | --pages | -n | --copies | --font-size | --header | --footer | --margins)
      return
      ;;
  esac

  if [[ -z $ended && $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_folioscope_options "$command")" -- "$cur"))
  elif [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "preview print render lines settings printers" -- "$cur"))
  elif [[ $command != settings && $command != printers ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  else
    COMPREPLY=()
  fi
}

complete -F _folioscope folioscope
