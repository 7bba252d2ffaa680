# Helpers for the end-to-end scripts: start a Windows program under Wine, drive it from outside
# with e2e_driver.exe (keys, text, window queries) and xdotool (mouse), check files, and fail
# with what was expected and what was found. Sourced, not run.
#
# Environment (CMake's trovix_add_e2e_test sets it; DISPLAY and WINEPREFIX come from scripts/test):
#   TROVIX_E2E_DRIVER   e2e_driver.exe          TROVIX_WINE_LOADER  wine64 (or wine for 32-bit)
#   TROVIX_EXE          trovix.exe, if built    TROVIX_E2E_WORK     scratch folder, made afresh
#
# Input is queued, not awaited: after an action, wait for its effect (e2e_expect_state,
# e2e_expect_focus, e2e_wait_window, e2e_expect_box ...), which all poll up to a timeout.

set -euo pipefail
# put_bytes and the choices' table, 0-based like every offset here.
source "$(dirname "${BASH_SOURCE[0]}")/../support/file_bytes.sh"

# Wine converts arguments and file names with the locale's character set: make it UTF-8.
export LC_ALL=C.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

E2E_LOADER=${TROVIX_WINE_LOADER:-/usr/lib/wine/wine64}
E2E_DRIVER=${TROVIX_E2E_DRIVER:-}
E2E_WORK=${TROVIX_E2E_WORK:-}
E2E_TIMEOUT_MS=${E2E_TIMEOUT_MS:-10000}
E2E_APP_PID=""
E2E_APP_LOG=""

# The main window's caption and the title of every box Trovix shows.
E2E_TROVIX_TITLE="Plexaron/Trovalin Made By Ulbrano 0.2 Beta"
E2E_BOX_TITLE="Trovix"

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_step() { echo "== $*"; }

# e2e_init: checks the environment and makes the scratch folder; call first.
e2e_init() {
  [ -n "${DISPLAY:-}" ] || e2e_fail "no DISPLAY: run under scripts/test (in_display) or an X server"
  [ -n "${WINEPREFIX:-}" ] || e2e_fail "no WINEPREFIX: run under scripts/test, or export a ready prefix"
  [ -n "$E2E_DRIVER" ] && [ -f "$E2E_DRIVER" ] || e2e_fail "TROVIX_E2E_DRIVER does not name e2e_driver.exe: '$E2E_DRIVER'"
  command -v xdotool >/dev/null || e2e_fail "xdotool is not installed: install the Debian package xdotool"
  command -v xxd >/dev/null || e2e_fail "xxd is not installed: install the Debian package xxd"
  if [ -z "$E2E_WORK" ]; then E2E_WORK=$(mktemp -d); fi
  rm -rf "$E2E_WORK"
  mkdir -p "$E2E_WORK"
  E2E_WORK=$(cd "$E2E_WORK" && pwd)
  trap e2e_cleanup EXIT
}

# Ends the program this script started, if it is still running.
e2e_cleanup() {
  local rc=$?
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
    echo "-- the program was still running; ending it (pid $E2E_APP_PID)" >&2
    kill "$E2E_APP_PID" 2>/dev/null || true
    wait "$E2E_APP_PID" 2>/dev/null || true
  fi
  if [ $rc -ne 0 ] && [ -n "$E2E_APP_LOG" ] && [ -s "$E2E_APP_LOG" ]; then
    echo "-- the program's output:" >&2
    cat "$E2E_APP_LOG" >&2
  fi
  exit $rc
}

# drv COMMAND ARGS...: runs e2e_driver; its failure (message on stderr) fails the script.
drv() {
  local rc=0
  "$E2E_LOADER" "$E2E_DRIVER" --timeout="$E2E_TIMEOUT_MS" "$@" </dev/null || rc=$?
  [ $rc -eq 0 ] || e2e_fail "e2e_driver $1 ${2:+\"$2\"} failed (exit status $rc)"
}

# e2e_winpath PATH: the Windows form of a Linux path (Wine's drive Z: is the root).
e2e_winpath() {
  local path
  path=$(realpath -m "$1")
  printf 'Z:%s' "${path//\//\\}"
}

# e2e_escape TEXT: TEXT as the driver prints it (\\ \t \r \n escaped).
e2e_escape() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//$'\t'/\\t}
  s=${s//$'\r'/\\r}
  s=${s//$'\n'/\\n}
  printf '%s' "$s"
}

# e2e_start PROGRAM [ARGS...]: starts a Windows program (an .exe path or a Wine built-in name)
# in the background, in its own process.
e2e_start() {
  [ -z "$E2E_APP_PID" ] || e2e_fail "a program is already running (pid $E2E_APP_PID)"
  E2E_APP_LOG="$E2E_WORK/program.log"
  "$E2E_LOADER" "$@" </dev/null >"$E2E_APP_LOG" 2>&1 &
  E2E_APP_PID=$!
}

# e2e_wait_exit [SECONDS]: waits for the started program to end by itself; fails on a crash
# report or a non-zero exit status.
e2e_wait_exit() {
  local seconds=${1:-10} waited=0 status=0
  [ -n "$E2E_APP_PID" ] || e2e_fail "no program was started"
  while kill -0 "$E2E_APP_PID" 2>/dev/null; do
    [ $waited -lt $((seconds * 20)) ] || e2e_fail "the program is still running ${seconds} s after it should have ended"
    sleep 0.05
    waited=$((waited + 1))
  done
  wait "$E2E_APP_PID" || status=$?
  E2E_APP_PID=""
  if grep -q "wine: Unhandled" "$E2E_APP_LOG"; then e2e_fail "the program crashed: $(cat "$E2E_APP_LOG")"; fi
  [ $status -eq 0 ] || e2e_fail "the program's exit status: expected 0, found $status"
}

# e2e_wait_window TITLE: waits until a window with exactly this caption is visible.
e2e_wait_window() { drv wait-window "$1" >/dev/null; }
e2e_wait_gone() { drv wait-gone "$1" >/dev/null; }

# e2e_keys TITLE KEY...: brings the window to the front and presses the keys (see the driver).
e2e_keys() { drv keys "$@" >/dev/null; }
# e2e_type TITLE TEXT: types TEXT into the window's focused control.
e2e_type() { drv type "$1" "$2" >/dev/null; }

# e2e_point TITLE SELECTOR: "X Y", the screen point at the centre of a control
# (SELECTOR: CAPTION, CAPTION#n counted left to right, id=N, class=NAME, or closebox).
e2e_point() {
  local tag x y
  read -r tag x y < <(drv point "$1" "$2")
  [ "$tag" = point ] || e2e_fail "no point for \"$2\" in \"$1\""
  echo "$x $y"
}

# e2e_click TITLE SELECTOR: a real mouse click (through X) at the centre of the control.
e2e_click() {
  local x y
  read -r x y < <(e2e_point "$1" "$2")
  xdotool mousemove --sync "$x" "$y" click 1
}

# e2e_control TITLE SELECTOR: the driver's line for one control (tab-separated:
# control hwnd id class enabled visible checked left top right bottom centre-x centre-y caption).
e2e_control() { drv control "$1" "$2"; }

# e2e_expect_state TITLE SELECTOR KEY=VALUE...: waits until the control shows these values
# (enabled=0/1 visible=0/1 checked=0/1 caption=TEXT); fails with expected and found.
e2e_expect_state() { drv wait-state "$@" >/dev/null; }

# e2e_expect_focus TITLE SELECTOR: waits until that control has the keyboard focus.
e2e_expect_focus() { drv wait-focus "$1" "$2" >/dev/null; }

# e2e_expect_box TITLE TEXT [STYLE]: waits for a message box and checks its text exactly.
# STYLE "ok-noicon" (Trovix's form) also checks: one button, OK (id 1), and no icon;
# "ok-icon" (a failure or a warning): one button, OK (id 1), and an icon;
# "yesno-icon" (its one question): Yes (id 6) and No (id 7), and an icon.
e2e_expect_box() {
  local title=$1 text=$2 style=${3:-any} out line tag hwnd icon found buttons
  out=$(drv wait-box "$title")
  IFS=$'\t' read -r tag hwnd icon found <<<"$(head -n 1 <<<"$out")"
  [ "$found" = "$(e2e_escape "$text")" ] ||
    e2e_fail "box \"$title\": expected text \"$(e2e_escape "$text")\", found \"$found\""
  if [ "$style" = ok-noicon ]; then
    [ "$icon" = noicon ] || e2e_fail "box \"$title\": expected no icon, found one"
    buttons=$(tail -n +2 <<<"$out" | awk -F'\t' '{print $3 ":" $14}' | paste -sd ' ')
    [ "$buttons" = "1:OK" ] || e2e_fail "box \"$title\": expected one button 1:OK, found: $buttons"
  fi
  if [ "$style" = ok-icon ]; then
    [ "$icon" = icon ] || e2e_fail "box \"$title\": expected an icon, found none"
    buttons=$(tail -n +2 <<<"$out" | awk -F'\t' '{print $3}' | paste -sd ' ')
    [ "$buttons" = "1" ] || e2e_fail "box \"$title\": expected one button, OK (1), found ids: $buttons"
  fi
  if [ "$style" = yesno-icon ]; then
    [ "$icon" = icon ] || e2e_fail "box \"$title\": expected an icon, found none"
    buttons=$(tail -n +2 <<<"$out" | awk -F'\t' '{print $3}' | paste -sd ' ')
    [ "$buttons" = "6 7" ] || e2e_fail "box \"$title\": expected the buttons Yes (6) and No (7), found ids: $buttons"
  fi
}

# e2e_expect_no_box TITLE: fails if a message box with this title is showing now.
e2e_expect_no_box() {
  if "$E2E_LOADER" "$E2E_DRIVER" --timeout=0 wait-box "$1" 0 </dev/null >/dev/null 2>&1; then
    e2e_fail "a message box \"$1\" is showing: $(drv wait-box "$1" | head -n 1)"
  fi
}

# e2e_close_box TITLE [BUTTON]: clicks the box's button (OK unless named) with the mouse and
# waits until the box has gone.
e2e_close_box() {
  e2e_click "$1" "${2:-OK}"
  e2e_wait_gone "$1"
}

# e2e_open_file DIALOG_TITLE PATH: in an open dialog that is showing, types PATH's Windows form
# into the file-name box (which has the focus), checks it arrived, presses Enter and waits for
# the dialog to close.
e2e_open_file() {
  local title=$1 winpath
  winpath=$(e2e_winpath "$2")
  e2e_wait_window "$title"
  e2e_expect_focus "$title" "id=1148"
  e2e_keys "$title" Ctrl+a
  e2e_type "$title" "$winpath"
  e2e_expect_state "$title" "id=1148" "caption=$winpath"
  e2e_keys "$title" Enter
  e2e_wait_gone "$title"
}

# e2e_close_window TITLE: clicks the window's close box with the mouse.
e2e_close_window() { e2e_click "$1" closebox; }

# e2e_make_file PATH SIZE: a file of SIZE bytes of a fixed, non-zero pattern, so that bytes a
# program must not touch can be compared with a copy.
e2e_make_file() {
  mkdir -p "$(dirname "$1")"
  yes 'Trovix end-to-end test file 0123456789' | head -c "$2" >"$1" || true
  [ "$(stat -c %s "$1")" -eq "$2" ] || e2e_fail "could not make $1 of $2 bytes"
}

# e2e_make_game_file PATH COPY: the game's file as it ships, 2700000 bytes of the pattern with the
# normal values in its three areas, and a copy of it to compare with.
e2e_make_game_file() {
  e2e_make_file "$1" 2700000
  put_shipped_choices "$1"
  cp "$1" "$2"
}

# e2e_expect_size FILE SIZE
e2e_expect_size() {
  local size
  size=$(stat -c %s "$1")
  [ "$size" -eq "$2" ] || e2e_fail "$1: expected $2 bytes, found $size"
}

# e2e_expect_bytes FILE OFFSET HEX: the bytes from the 0-based OFFSET are HEX
# (e.g. "d5 2a 00 00" or "d52a0000").
e2e_expect_bytes() {
  local file=$1 offset=$2 expected=${3// /} found
  expected=${expected,,}
  found=$(xxd -p -s "$offset" -l $((${#expected} / 2)) "$file" | tr -d '\n')
  [ "$found" = "$expected" ] || e2e_fail "$file at offset $offset: expected $expected, found ${found:-nothing (past the end)}"
}

# e2e_expect_same FILE ORIGINAL: byte for byte equal.
e2e_expect_same() {
  cmp -s "$1" "$2" || e2e_fail "$1 differs from $2: $(cmp "$1" "$2" 2>&1 | head -n 1)"
}

# e2e_expect_changed_only_within FILE ORIGINAL OFFSET:LENGTH...: every byte outside the
# given areas (0-based offsets) is as in ORIGINAL, and the length is unchanged.
e2e_expect_changed_only_within() {
  local file=$1 original=$2 outside
  shift 2
  e2e_expect_size "$file" "$(stat -c %s "$original")"
  # cmp -l lists the differing bytes, one per line, counting from 1.
  outside=$(cmp -l "$file" "$original" | awk -v areas="$*" '
    BEGIN { n = split(areas, a, " "); for (i = 1; i <= n; i++) { split(a[i], p, ":"); from[i] = p[1]; to[i] = p[1] + p[2] - 1 } }
    { at = $1 - 1; inside = 0; for (i = 1; i <= n; i++) if (at >= from[i] && at <= to[i]) inside = 1; if (!inside) print at }' |
    head -n 5 | paste -sd ' ') || true
  [ -z "$outside" ] || e2e_fail "$file changed outside $*: at offsets $outside"
}
