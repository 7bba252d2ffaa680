#!/usr/bin/env bash
# Starts the built program under Wine in the current display, waits for its window and closes it
# with WM_CLOSE: the program must end at once with exit status 0.
# run_program.sh PROGRAM WINDOW_HELPER WINE
set -euo pipefail
exe=$1 helper=$2 wine=$3
caption='Plexaron/Trovalin Made By Ulbrano 0.2 Beta'
"$wine" "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
if ! "$wine" "$helper" wait "$caption"; then
  kill "$pid" 2>/dev/null || true
  echo "FAIL: the window did not appear" >&2
  exit 1
fi
"$wine" "$helper" close "$caption"
timeout 60 tail --pid="$pid" -f /dev/null || { echo "FAIL: the program did not end after WM_CLOSE" >&2; exit 1; }
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc" >&2; exit 1; }
echo "OK: window shown, closed, exit status 0"
