#!/usr/bin/env bash
# Checks a Debian package of the program as a distribution would:
#   scripts/check-package.sh [--contents | --installed] folioscope_VERSION_ARCH.deb
# lintian finds no error; it depends on libcups2 besides what dpkg-shlibdeps
# found; its files all lie under /usr and include the program, the manual
# page, the completion, the desktop entry, the metainfo (both valid), the
# icons from 16 px to scalable and the pkg-config file. Then, as root and
# where no folioscope package is installed already, it installs the package
# on this machine, runs the program (its version, a print, the host window)
# and checks that nothing was written beside it, and removes the package
# again. Without root that last part is left out, and it says so.
# --contents checks only the package itself; --installed only installs and
# runs it, and exits with 77 when it cannot (not root, or a package of the
# program installed already).
set -euo pipefail
mode=all
case ${1:-} in
  --contents | --installed) mode=${1#--}; shift ;;
esac
if [ $# -ne 1 ]; then
  echo "usage: $0 [--contents | --installed] PACKAGE.deb" >&2
  exit 2
fi
deb=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian dpkg-deb appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh)"
done
work=$(mktemp -d)
installed=""
cleanup() {
  if [ -n "$installed" ]; then dpkg --purge folioscope >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Ends the check when the package cannot be installed here: a skip for
# --installed, the end of a whole check otherwise.
cannot_install() {
  echo "not installed and run: $*"
  [ "$mode" = installed ] && exit 77
  exit 0
}

version=$(dpkg-deb -f "$deb" Version)
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||' | sed '/^$/d')

check_contents() {
  # ---- lintian ---------------------------------------------------------------
  lintian --fail-on none "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian did not run: $(cat "$work/lintian.txt")"
  if grep -q '^E: ' "$work/lintian.txt"; then
    fail "lintian finds errors: $(grep '^E: ' "$work/lintian.txt")"
  fi

  # ---- control fields --------------------------------------------------------
  [ "$(dpkg-deb -f "$deb" Package)" = folioscope ] || fail "the package is not named folioscope"
  [ "$(basename "$deb")" = "folioscope_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] ||
    fail "$(basename "$deb") is not named folioscope_VERSION_ARCH.deb"
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for needed in libcups2 libqt6widgets6 libharfbuzz0b libfontconfig1; do
    grep -qx "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
  done

  # ---- files -----------------------------------------------------------------
  outside=$(grep -v '^usr\(/\|$\)' <<<"$files" || true)
  [ -z "$outside" ] || fail "files outside /usr: $outside"
  wanted=(
    'usr/bin/folioscope'
    'usr/share/man/man1/folioscope\.1\.gz'
    'usr/share/bash-completion/completions/folioscope'
    'usr/share/applications/folioscope\.desktop'
    'usr/share/metainfo/example\.folioscope\.Folioscope\.metainfo\.xml'
    'usr/share/icons/hicolor/scalable/apps/folioscope\.svg'
    'usr/lib/(.*/)?pkgconfig/folioscope\.pc'
    'usr/lib/(.*/)?libfolioscope\.so\.[0-9]+'
    'usr/share/doc/folioscope/copyright'
    'usr/share/doc/folioscope/changelog\.gz'
    'usr/share/folioscope/background/archer\.jpg'
    'usr/share/folioscope/manual/index\.html'
    'usr/share/folioscope/translations/folioscope_de\.qm'
  )
  for side in 16 24 32 48 64 128 256; do
    wanted+=("usr/share/icons/hicolor/${side}x$side/apps/folioscope\\.png")
  done
  for pattern in "${wanted[@]}"; do
    grep -qxE "$pattern" <<<"$files" || fail "the package lacks $pattern"
  done
  dpkg-deb -x "$deb" "$work/root"
  desktop-file-validate "$work/root/usr/share/applications/folioscope.desktop" ||
    fail "desktop-file-validate finds fault"
  local metainfo=$work/root/usr/share/metainfo/example.folioscope.Folioscope.metainfo.xml
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli finds fault: $(cat "$work/appstream.txt")"
  # The release the package is: its changelog's newest entry, the metainfo's.
  local newest
  newest=$(zcat "$work/root/usr/share/doc/folioscope/changelog.gz" | sed -n 1p)
  [[ $newest == "folioscope ($version) "* ]] || fail "the changelog's newest entry is not $version"
  grep -m 1 '<release ' "$metainfo" | grep -q "version=\"$version\"" ||
    fail "the metainfo's newest release is not $version"
  echo "checked $(basename "$deb"): lintian finds no error, depends on libcups2," \
    "$(wc -l <<<"$files") entries under /usr"
}

# ---- installed on this machine ----------------------------------------------
# Runs a program as a user would, in a home of the check's own, without a
# display.
as_user() {
  mkdir -p "$work/home"
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    FOLIOSCOPE_PDF_DIR="$work/home/jobs" QT_QPA_PLATFORM=offscreen "$@"
}

check_installed() {
  [ "$(id -u)" -eq 0 ] || cannot_install "that needs root"
  local program=/usr/bin/folioscope loaded status
  # One installation at a time on this machine, whichever build asks.
  exec 9>/tmp/folioscope-package-check.lock
  flock -w 300 9 || fail "another check kept the package lock"
  status=$(dpkg-query -W -f='${Status}' folioscope 2>/dev/null || true)
  [[ $status != *" installed" ]] ||
    cannot_install "a folioscope package is installed on this machine already"
  # dpkg's own lock may be held a moment by another tool.
  for _ in $(seq 1 30); do
    if dpkg -i "$deb" >"$work/dpkg.txt" 2>&1; then installed=1; break; fi
    grep -q 'lock' "$work/dpkg.txt" || break
    sleep 2
  done
  [ -n "$installed" ] || fail "dpkg -i failed: $(tail -3 "$work/dpkg.txt")"
  [ "$("$program" --version)" = "folioscope $version" ] || fail "the installed program's --version"
  loaded=$(ldd "$program" | sed -n 's/^\s*libfolioscope\.so\.[0-9]* => \([^ ]*\) .*/\1/p')
  [ -z "$loaded" ] || loaded=$(realpath "$loaded")
  case $loaded in
    /usr/lib/*) ;;
    *) fail "the installed program does not load the installed library: $loaded" ;;
  esac

  # As root, as a user would run it: nothing is written beside the program.
  local folders written left pdf text
  folders=$(dpkg -L folioscope | xargs -d '\n' -n 1 dirname | grep "^/usr/" | sort -u)
  touch "$work/before"
  sleep 1  # the file times' resolution may be coarse
  printf 'Printed from the installed package.\n' >"$work/doc.txt"
  as_user "$program" print -P "PDF File" "$work/doc.txt" -q ||
    fail "the installed program does not print"
  pdf=$(ls "$work"/home/jobs/*.pdf 2>/dev/null | sed -n 1p)
  [ -n "$pdf" ] || fail "the print wrote no job"
  if command -v pdftotext >/dev/null; then
    text=$(pdftotext "$pdf" -)
    grep -q "Printed from the installed package." <<<"$text" || fail "the job lacks the text: $text"
  fi
  FOLIOSCOPE_CLOSE_WINDOWS=1 as_user "$program" || fail "the host window did not end well"
  [ -f "$work/home/config/folioscope/tempfiles/ppdata.dat" ] ||
    fail "the host window kept no settings"
  # shellcheck disable=SC2086
  written=$(find $folders -maxdepth 1 -newer "$work/before" 2>/dev/null || true)
  [ -z "$written" ] || fail "the installed program wrote beside itself: $written"

  dpkg --purge folioscope >"$work/dpkg.txt" 2>&1 ||
    fail "dpkg --purge failed: $(tail -3 "$work/dpkg.txt")"
  installed=""
  left=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' |
    while read -r f; do [ ! -e "/$f" ] && [ ! -L "/$f" ] || echo "/$f"; done)
  [ -z "$left" ] || fail "removing the package left $left"
  echo "installed, ran as root (a print, the host window) writing nothing under /usr, and removed"
}

[ "$mode" = installed ] || check_contents
[ "$mode" = contents ] || check_installed
