#!/usr/bin/env bash
# bash scripts/run FILE: FILE is the program's argument, loaded at start, and is left byte for byte
# with a display and without one; the screenshot goes only where --screenshot says, and never over
# a file that is not a PNG (nor over FILE). Usage: run_test.sh SCRIPTS_RUN
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init
run=$1
[ -n "${TROVIX_RUN_EXE:-}" ] || e2e_fail "TROVIX_RUN_EXE is not set"
T=$E2E_TROVIX_TITLE

# The game's file, in a folder whose name has blanks and Polish letters, and a copy to compare.
file="$E2E_WORK/Gra łyżwy/qb_e.pab.wpc"
e2e_make_game_file "$file" "$E2E_WORK/original"
png_signature=89504e470d0a1a0a
signature() { head -c 8 "$1" | od -An -tx1 | tr -d ' \n'; }

# refused CASE ARGS...: scripts/run ARGS exits 1 at once with a message, writing nothing.
refused() {
  local name=$1 rc=0 err
  shift
  err=$(bash "$run" "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || e2e_fail "$name: expected exit status 1, found $rc ($err)"
  grep -q '^scripts/run: ' <<<"$err" || e2e_fail "$name: no message on stderr: $err"
}

e2e_step "an existing file that is not a PNG as --screenshot: refused, the file left as it is"
refused "the game's file as the screenshot" --screenshot "$file"
refused "the game's file as the screenshot, with a display too" --screenshot "$file" "$file"
(unset DISPLAY; refused "the game's file as the screenshot, no display" --screenshot="$file" "$file")
mkdir -p "$E2E_WORK/a folder"
refused "a folder as the screenshot" --screenshot "$E2E_WORK/a folder"
e2e_expect_same "$file" "$E2E_WORK/original"

e2e_step "a PNG as the file and as --screenshot: refused, the file left as it is"
printf '\x89PNG\r\n\x1a\nnot much of a picture' >"$E2E_WORK/picture.png"
cp "$E2E_WORK/picture.png" "$E2E_WORK/picture-original"
refused "the file as its own screenshot" --screenshot "$E2E_WORK/picture.png" "$E2E_WORK/picture.png"
e2e_expect_same "$E2E_WORK/picture.png" "$E2E_WORK/picture-original"

e2e_step "with a display: the window opens with the file loaded; closing it leaves the file"
# The test display's own prefix: with a display scripts/run only starts the program in it.
TROVIX_RUN_PREFIX=$WINEPREFIX bash "$run" "$file" </dev/null >"$E2E_WORK/run.log" 2>&1 &
E2E_APP_PID=$! E2E_APP_LOG=$E2E_WORK/run.log
e2e_wait_window "$T"
e2e_expect_state "$T" "Head Pak numer 4" enabled=1
e2e_expect_no_box "$E2E_BOX_TITLE"
e2e_close_window "$T"
e2e_wait_exit 20
e2e_expect_same "$file" "$E2E_WORK/original"

e2e_step "without a display: a screenshot where --screenshot says (over an older PNG), the file left"
shot="$E2E_WORK/shots/window.png"
mkdir -p "$(dirname "$shot")"
cp "$E2E_WORK/picture.png" "$shot"
# Its own prefix: the virtual display ends every Wine program of the prefix it runs in.
(unset DISPLAY; TROVIX_RUN_PREFIX=$TROVIX_RUN_TEST_PREFIX bash "$run" --screenshot "$shot" "$file" </dev/null) ||
  e2e_fail "scripts/run --screenshot failed (exit status $?)"
e2e_expect_same "$file" "$E2E_WORK/original"
[ "$(signature "$shot")" = "$png_signature" ] || e2e_fail "$shot is not a PNG"
[ "$(stat -c %s "$shot")" -gt 1000 ] || e2e_fail "$shot is too small for a picture of the window"
leftover=$(find "$(dirname "$shot")" -name '.screenshot.*')
[ -z "$leftover" ] || e2e_fail "a partial screenshot was left: $leftover"
echo "OK"
