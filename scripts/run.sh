#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program with any arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${FOLIOSCOPE_BUILD_DIR:-$root/build}/bin/folioscope" "$@"
