#!/usr/bin/env bash
# Runs placed_under_wm on an X server of its own under openbox, once openbox
# has started (it runs its startup command then).
set -euo pipefail
program=$1
ready=$(mktemp -d)
trap 'rm -rf "$ready"' EXIT
# A display number of its own: two runs at once must not meet on one.
xvfb-run -n $((200 + $$ % 700)) -s "-screen 0 1280x800x24" bash -c '
  openbox --startup "touch $1/started" >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 200); do [ -e "$1/started" ] && break; sleep 0.1; done
  [ -e "$1/started" ] || { echo "openbox did not start" >&2; exit 1; }
  # Managing windows once it names its check window on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb "$0"
  status=$?
  kill -0 $wm 2>/dev/null || echo "openbox had ended" >&2
  kill $wm 2>/dev/null || true
  exit $status' "$program" "$ready"
