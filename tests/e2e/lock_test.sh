#!/usr/bin/env bash
# One save at a time across both worlds, and nothing held while a person decides: the real window
# under Wine and the native trovix-cli.
#   1. the window's save question is open and holds nothing: a native apply writes the file and a
#      native show reads it; the window's Yes then writes nothing over that change but asks again;
#   2. a native apply held inside its writes (slowed there by the system-call fault library, and
#      stopped): the window's save gets the Polish "in use" message and writes nothing.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${TROVIX_EXE:-}" ] || e2e_fail "TROVIX_EXE is not set"
cli=${TROVIX_NATIVE_CLI:-}
[ -n "$cli" ] && [ -x "$cli" ] || e2e_fail "TROVIX_NATIVE_CLI does not name the native trovix-cli: '$cli'"
shim=${TROVIX_NATIVE_FAULT_SHIM:-}
[ -n "$shim" ] && [ -f "$shim" ] || e2e_fail "TROVIX_NATIVE_FAULT_SHIM does not name the fault library: '$shim'"

T=$E2E_TROVIX_TITLE
file="$E2E_WORK/Game/data/pak/qb_e.pab.wpc"
e2e_make_game_file "$file" "$E2E_WORK/original"
inode=$(stat -c %i "$file")

# holds_lock: true while some process holds a POSIX or OFD write lock on the file (Wine's server
# mirrors the window's lock as one).
holds_lock() { grep -Eq "(POSIX|OFDLCK) +ADVISORY +WRITE +[-0-9]+ +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks; }

# native ARGS...: runs the native trovix-cli; sets status, out and err.
native() {
  status=0
  "$cli" "$@" >"$E2E_WORK/cli.out" 2>"$E2E_WORK/cli.err" </dev/null || status=$?
  out=$(cat "$E2E_WORK/cli.out")
  err=$(cat "$E2E_WORK/cli.err")
}

in_use_box="Nie można zapisać pliku:
$(e2e_winpath "$file")

Plik jest używany przez inny program, na przykład przez grę.

Zamknij program, który go używa (np. grę), i ponownie kliknij „Zapisz plik”."

e2e_step "load the game's file; then another tool changes its pack area"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$file")"
e2e_wait_window "$T"
e2e_expect_state "$T" "Zoo Pak numer 2" enabled=1
e2e_click "$T" "Zoo Pak numer 2"
e2e_expect_state "$T" "Zoo Pak numer 2" checked=1
put_bytes "$file" $PACK_OFFSET 11223344
cp "$file" "$E2E_WORK/changed"

# wait_box_with TEXT: the box showing now once its text holds TEXT (the box before it may still
# be closing).
wait_box_with() {
  local i
  for i in $(seq 100); do
    out=$(drv wait-box "$E2E_BOX_TITLE")
    grep -q "$1" <<<"$out" && return 0
    sleep 0.1
  done
  e2e_fail "no box saying \"$1\": $out"
}

e2e_step "1. the window's save question is open and holds nothing: a native apply writes the file"
e2e_click "$T" "Zapisz plik"
wait_box_with "Ten plik nie wygląda na plik qb_e.pab.wpc z gry"
! holds_lock || e2e_fail "the window holds a lock on the file while its question is open: $(cat /proc/locks)"
native apply "$file" --pack head --force
[ "$status" -eq 0 ] || e2e_fail "a native apply while the window's question is open: exit status $status ($err)"
grep -q "^Patched '" <<<"$out" || e2e_fail "a native apply while the window's question is open: $out"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[head]}"
cp "$file" "$E2E_WORK/applied"
native show "$file"
[ "$status" -eq 0 ] || e2e_fail "a native show while the window's question is open: exit status $status ($err)"
grep -Eq "^pack: +head" <<<"$out" || e2e_fail "a native show while the window's question is open: $out"

e2e_step "Yes writes nothing over that change: the window asks again about what the file holds now"
e2e_click "$E2E_BOX_TITLE" "id=6"  # Yes
wait_box_with "zmienił go inny program"
grep -q "Head Pak numer 4" <<<"$out" || e2e_fail "the question asked again does not say what the file holds: $out"
e2e_expect_same "$file" "$E2E_WORK/applied"
! holds_lock || e2e_fail "the window holds a lock on the file while it asks again"

e2e_step "No keeps the native apply's change"
e2e_keys "$E2E_BOX_TITLE" Enter
e2e_wait_gone "$E2E_BOX_TITLE"
e2e_expect_same "$file" "$E2E_WORK/applied"

e2e_step "the next save writes what the window shows, with no question (the file is the game's)"
e2e_click "$T" "Zapisz plik"
e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[zoo]}"
e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4

e2e_step "2. a native apply held inside its writes: the window's save is refused as in use"
cp "$file" "$E2E_WORK/before-apply"
# Each of its writes first waits 5 s; once it holds the lock it is stopped inside the first.
TROVIX_FAULT_PATH="$file" TROVIX_WRITE_DELAY_MS=5000 LD_PRELOAD="$shim" \
  "$cli" apply "$file" --pack head >"$E2E_WORK/cli.out" 2>"$E2E_WORK/cli.err" </dev/null &
native_pid=$!
# A failure below must not leave the stopped apply behind.
trap 'rc=$?; kill -KILL "$native_pid" 2>/dev/null || true; (exit $rc); e2e_cleanup' EXIT
for _ in $(seq 200); do holds_lock && break; sleep 0.05; done
holds_lock || e2e_fail "the native apply never held the file"
sleep 0.5
kill -STOP "$native_pid"
e2e_expect_same "$file" "$E2E_WORK/before-apply"
e2e_click "$T" "Zapisz plik"
e2e_expect_box "$E2E_BOX_TITLE" "$in_use_box" ok-icon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_same "$file" "$E2E_WORK/before-apply"
holds_lock || e2e_fail "the native apply let go of the file before the window's save was refused"

e2e_step "the native apply, let go, finishes its save"
kill -CONT "$native_pid"
status=0
wait "$native_pid" || status=$?
trap e2e_cleanup EXIT
[ "$status" -eq 0 ] || e2e_fail "the native apply: exit status $status, expected 0 ($(cat "$E2E_WORK/cli.err"))"
grep -q "^Patched '" "$E2E_WORK/cli.out" || e2e_fail "the native apply: $(cat "$E2E_WORK/cli.out")"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[head]}"
e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4

e2e_close_window "$T"
e2e_wait_exit
echo "OK"
