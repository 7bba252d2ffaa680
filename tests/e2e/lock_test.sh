#!/usr/bin/env bash
# One save at a time across both worlds: the real window under Wine and the native trovix-cli
# refuse each other's save while the other holds the file, and neither stops a reader. Both ways:
#   1. the window holds the file while its save question is open: a native apply is refused as
#      "in use" and writes nothing, a native show still reads the file; the answer then decides;
#   2. a native apply holds the file (held at its --force warning, whose stderr is a full pipe):
#      the window's save gets the Polish "in use" message and writes nothing.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${TROVIX_EXE:-}" ] || e2e_fail "TROVIX_EXE is not set"
cli=${TROVIX_NATIVE_CLI:-}
[ -n "$cli" ] && [ -x "$cli" ] || e2e_fail "TROVIX_NATIVE_CLI does not name the native trovix-cli: '$cli'"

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

e2e_step "1. the window's save question is open, the file held: a native apply is refused"
e2e_click "$T" "Zapisz plik"
out=$(drv wait-box "$E2E_BOX_TITLE")
grep -q "Ten plik nie wygląda na plik qb_e.pab.wpc z gry" <<<"$out" || e2e_fail "no save question: $out"
holds_lock || e2e_fail "the window holds no lock on the file while its question is open: $(cat /proc/locks)"
native apply "$file" --pack head --force
[ "$status" -eq 1 ] || e2e_fail "a native apply while the window holds the file: exit status $status, expected 1 ($err)"
grep -Eq "^trovix-cli: cannot open '.*' for writing: .+\. Nothing was written\. Another program holds the file" <<<"$err" ||
  e2e_fail "a native apply while the window holds the file: not the 'in use' refusal: $err"
e2e_expect_same "$file" "$E2E_WORK/changed"
native show "$file"
[ "$status" -eq 0 ] || e2e_fail "a native show while the window holds the file: exit status $status ($err)"
grep -Eq "^pack: +unknown +\(offset $PACK_OFFSET: 11 22 33 44\)$" <<<"$out" || e2e_fail "a native show while the window holds the file: $out"

e2e_step "No writes nothing and lets the file go"
e2e_keys "$E2E_BOX_TITLE" Enter
e2e_wait_gone "$E2E_BOX_TITLE"
e2e_expect_same "$file" "$E2E_WORK/changed"
! holds_lock || e2e_fail "the window still holds a lock after No"

e2e_step "asked again, Yes writes what the window shows"
e2e_click "$T" "Zapisz plik"
out=$(drv wait-box "$E2E_BOX_TITLE")
grep -q "Ten plik nie wygląda na plik qb_e.pab.wpc z gry" <<<"$out" || e2e_fail "no save question: $out"
e2e_click "$E2E_BOX_TITLE" "id=6"  # Yes
e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[zoo]}"
e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4

e2e_step "2. a native apply holds the file: the window's save is refused as in use"
put_bytes "$file" $PACK_OFFSET 11223344
cp "$file" "$E2E_WORK/changed"
# The native save stops at its warning: stderr is a pipe filled to the last byte.
fifo="$E2E_WORK/stderr.fifo"
mkfifo "$fifo"
exec 7<>"$fifo"
python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
for size in (4096, 1):
    try:
        while True:
            os.write(fd, b"x" * size)
    except BlockingIOError:
        pass' "$fifo"
"$cli" apply "$file" --pack head --force >"$E2E_WORK/cli.out" 2>&7 </dev/null &
native_pid=$!
for _ in $(seq 200); do holds_lock && break; sleep 0.05; done
holds_lock || e2e_fail "the native apply never held the file"
e2e_click "$T" "Zapisz plik"
e2e_expect_box "$E2E_BOX_TITLE" "$in_use_box" ok-icon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_same "$file" "$E2E_WORK/changed"
kill -0 "$native_pid" 2>/dev/null || e2e_fail "the native apply ended before the window's save was refused"

e2e_step "the native apply, let go, finishes its save"
cat <&7 >/dev/null &
drain_pid=$!
status=0
wait "$native_pid" || status=$?
kill "$drain_pid" 2>/dev/null || true
wait "$drain_pid" 2>/dev/null || true
exec 7<&-
[ "$status" -eq 0 ] || e2e_fail "the native apply: exit status $status, expected 0"
grep -q "^Patched '" "$E2E_WORK/cli.out" || e2e_fail "the native apply: $(cat "$E2E_WORK/cli.out")"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[head]}"
e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4

e2e_close_window "$T"
e2e_wait_exit
echo "OK"
