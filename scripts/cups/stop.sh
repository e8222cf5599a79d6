#!/usr/bin/env bash
# Stops the private print server that start.sh started in DIR and waits
# until it is gone. Does nothing when none is running.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
dir=$(realpath -m -- "$1")
pidfile=$dir/cupsd.pid
[ -f "$pidfile" ] || exit 0
pid=$(cat "$pidfile")

# True while $pid is a live (not zombie) server reading this DIR's config,
# so a recycled process id is never signalled.
ours() {
  [ -r "/proc/$pid/cmdline" ] || return 1
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$pid/status" 2>/dev/null) || return 1
  [ "$state" != Z ] || return 1
  tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$dir/conf/cupsd.conf"
}

case $pid in
  '' | *[!0-9]*) rm -f "$pidfile"; exit 0 ;;
esac

if ours; then
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    ours || break
    sleep 0.1
  done
  if ours; then
    kill -KILL "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      ours || break
      sleep 0.1
    done
  fi
  if ours; then
    echo "stop.sh: server $pid in $dir did not stop" >&2
    exit 1
  fi
fi
rm -f "$pidfile" "$dir/cups.sock"
