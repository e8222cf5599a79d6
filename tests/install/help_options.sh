# Sourced by the tests: help_options PROGRAM prints each option that
# PROGRAM --help names, one a line.
help_options() {
  "$1" --help | grep -oE '(^|[ ,(])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed 's/^[ ,(]*//' | sort -u
}
