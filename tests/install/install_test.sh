#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where, runs
# the installed program from there (a print, a page, the host window) and
# checks that it writes nothing under the prefix, then builds the embedding
# example against the installed package, through CMake and pkg-config.
set -euo pipefail
build=$1
source=$2
libdir=$3  # the installation's library folder, relative to the prefix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

# Every file and link under the prefix, the build type's export file named
# as any build type's.
installed() {
  (cd "$prefix" && find . -mindepth 1 ! -type d) |
    sed 's|^\./||; s|FolioscopeTargets-.*\.cmake|FolioscopeTargets-CONFIG.cmake|' | sort
}
expected=$(sort <<EOF
bin/folioscope
include/folioscope/engine/settings.h
include/folioscope/engine/status.h
include/folioscope/folioscope.h
$libdir/cmake/Folioscope/FolioscopeConfig.cmake
$libdir/cmake/Folioscope/FolioscopeConfigVersion.cmake
$libdir/cmake/Folioscope/FolioscopeTargets-CONFIG.cmake
$libdir/cmake/Folioscope/FolioscopeTargets.cmake
$libdir/libfolioscope.so
$libdir/libfolioscope.so.5
$libdir/libfolioscope.so.5.12
$libdir/pkgconfig/folioscope.pc
share/applications/folioscope.desktop
share/bash-completion/completions/folioscope
share/doc/folioscope/changelog.gz
share/doc/folioscope/copyright
share/folioscope/background/archer.jpg
share/folioscope/background/chess.jpg
share/folioscope/background/cowgirl.bmp
share/folioscope/manual/index.html
share/folioscope/translations/folioscope_de.qm
share/icons/hicolor/16x16/apps/folioscope.png
share/icons/hicolor/24x24/apps/folioscope.png
share/icons/hicolor/32x32/apps/folioscope.png
share/icons/hicolor/48x48/apps/folioscope.png
share/icons/hicolor/64x64/apps/folioscope.png
share/icons/hicolor/128x128/apps/folioscope.png
share/icons/hicolor/256x256/apps/folioscope.png
share/icons/hicolor/scalable/apps/folioscope.svg
share/man/man1/folioscope.1.gz
share/metainfo/example.folioscope.Folioscope.metainfo.xml
EOF
)
got=$(installed)
[ "$got" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$got") | grep '^[<>]')"
for side in 16 24 32 48 64 128 256; do
  size=$(file -b "$prefix/share/icons/hicolor/${side}x$side/apps/folioscope.png")
  grep -q "PNG image data, $side x $side," <<<"$size" || fail "the $side px icon is $size"
done
cmp -s "$source/LICENSE" "$prefix/share/doc/folioscope/copyright" ||
  fail "the copyright is not the licence"

program=$prefix/bin/folioscope
[ "$("$program" --version)" = "folioscope 5.12" ] || fail "installed program"
loaded=$(ldd "$program" | sed -n 's/^\s*libfolioscope\.so\.5 => \(.*\) (0x.*/\1/p')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$prefix/$libdir/libfolioscope.so.5")" ] ||
  fail "the installed program does not load the installed library: $loaded"

# Run as its user would run it, root here: its files go to the user's
# configuration folder, its pictures come from the prefix, and nothing is
# written beside it.
home=$work/home
mkdir -p "$home"
before=$(cd "$prefix" && find . | sort)
as_user() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    FOLIOSCOPE_PDF_DIR="$home/jobs" QT_QPA_PLATFORM=offscreen "$program" "$@"
}
images=$(as_user settings --defaults | grep -E '^PP(BGImageFile|HeaderImage|FooterImage)=')
[ "$(grep -c "=$prefix/share/folioscope/background/" <<<"$images")" -eq 3 ] ||
  fail "the default pictures are not those of the prefix: $images"
printf 'An installed print.\nSecond line.\n' >"$work/doc.txt"
as_user print -P "PDF File" "$work/doc.txt" -q || fail "the installed program does not print"
pdf=$(ls "$home"/jobs/*.pdf 2>/dev/null | head -n 1)
[ -n "$pdf" ] || fail "the print wrote no job"
pdftotext "$pdf" - | grep -q "An installed print." || fail "the job lacks the document's text"
[ "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" -ge 2 ] ||
  fail "the job lacks the header's and footer's pictures"
as_user render "$work/doc.txt" --page 1 -o "$work/page.png" ||
  fail "the installed program does not render"
FOLIOSCOPE_CLOSE_WINDOWS=1 as_user || fail "the host window did not end well"
[ -f "$home/config/folioscope/folioscope.ini" ] || fail "the host window kept no options"
[ "$(stat -c %s "$home/config/folioscope/tempfiles/ppdata.dat")" -eq 4408 ] ||
  fail "the host window kept no settings"
after=$(cd "$prefix" && find . | sort)
[ "$before" = "$after" ] || fail "the installed program wrote under its prefix:
$(diff <(echo "$before") <(echo "$after") | grep '^>')"

command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (scripts/install-deps.sh)"
desktop-file-validate "$prefix/share/applications/folioscope.desktop" ||
  fail "the installed desktop entry"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/install-deps.sh)"
metainfo=$prefix/share/metainfo/example.folioscope.Folioscope.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli finds fault: $(cat "$work/appstream.txt")"
grep -q "<release version=\"5.12\"" "$metainfo" ||
  fail "the metainfo has no release entry for this version"
MANPATH="$prefix/share/man" man -w folioscope >/dev/null 2>&1 ||
  fail "man does not find the manual page"
completion=$prefix/share/bash-completion/completions/folioscope
bash -c ". '$completion' && complete -p folioscope" >/dev/null ||
  fail "the installed completion does not load"

# The example, built against the installed package only: through CMake,
# then through pkg-config.
cmake -S "$source/examples/embed" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
[ "$(pkg-config --modversion folioscope)" = "5.12" ] || fail "pkg-config does not know the package"
# CXXFLAGS and LDFLAGS as CMake takes them (a sanitized library needs its runtime).
# shellcheck disable=SC2086
c++ -std=c++17 ${CXXFLAGS:-} -o "$work/embed_pkg_config" "$source/examples/embed/main.cpp" \
  $(pkg-config --cflags --libs folioscope) ${LDFLAGS:-} ||
  fail "the example does not build through pkg-config"
for example in "$work/example/embed_example" "$work/embed_pkg_config"; do
  rm -rf "$work/jobs"
  mkdir -p "$work/jobs"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM FOLIOSCOPE_PDF_DIR="$work/jobs" \
    LD_LIBRARY_PATH="$prefix/$libdir" "$example" "$work/doc.txt"
  pdf=$(ls "$work"/jobs/*.pdf 2>/dev/null | head -n 1)
  [ -n "$pdf" ] || fail "$(basename "$example") printed no job"
  pdftotext "$pdf" - | grep -q "An installed print." || fail "the job lacks the document's text"
done
echo "installed, run from the prefix and embedded: $(pdfinfo "$pdf" | grep Pages)"
