#!/usr/bin/env bash
# Starts the built program under Wine in the current display, waits for its window and closes it
# with WM_CLOSE: the program must end at once with exit status 0.
set -euo pipefail
exe=$1 wine=$2
"$wine" "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
xid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Plexaron/Trovalin Made By Ulbrano 0.2 Beta$' | head -n 1) || true
if [ -z "$xid" ]; then
  kill "$pid" 2>/dev/null || true
  echo "FAIL: the window did not appear" >&2
  exit 1
fi
"$(dirname "$wine")/wine64" taskkill /im "$(basename "$exe")" >/dev/null 2>&1 || true
rc=0
timeout 60 tail --pid="$pid" -f /dev/null || { echo "FAIL: the program did not end after WM_CLOSE" >&2; exit 1; }
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc" >&2; exit 1; }
echo "OK: window shown, closed, exit status 0"
