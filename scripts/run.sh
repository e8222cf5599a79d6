#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program with any arguments
# (none: the host window). Without a display the window opens on a virtual
# one (Xvfb), so the program still starts; commands such as `print` and
# `render` need no display at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
program="${FOLIOSCOPE_BUILD_DIR:-$root/build}/bin/folioscope"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
   { [ $# -eq 0 ] || [ "$1" = preview ]; }; then
  echo "No display: starting on a virtual display (Xvfb). Run it in a desktop session to see it." >&2
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
