#!/usr/bin/env bash
# Drives the built trovix-cli from outside, as a script or a user would, and checks its exit
# status, its output and the bytes of real files.
#   cli_test.sh GROUP EXE [RUNNER...]
# GROUP: usage | roundtrip | show | dryrun | failures | unicode | longpath | check | virtualstore | faults and
# races (native only: system calls made to fail, files swapped in and writes slowed by a preloaded
# library, TROVIX_SYSCALL_FAULTS). RUNNER runs EXE (wine64 for the Windows build). Prints
# "FAIL: ..." for every broken check and exits non-zero if there was one.
set -u
group=$1
exe=$(realpath "$2")
shift 2
runner=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/../support/file_bytes.sh"

export LC_ALL=C.UTF-8
export WINEDEBUG=-all
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run ARGS...: runs the program; sets status, out and err (carriage returns dropped).
run() {
  "${runner[@]}" "$exe" "$@" >out.txt 2>err.txt </dev/null
  status=$?
  out=$(tr -d '\r' <out.txt)
  err=$(tr -d '\r' <err.txt)
}

expect_status() {  # expect_status WANT WHAT
  [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1 (stderr: $err)"
}
expect_in() {  # expect_in TEXT PATTERN WHAT  (extended regular expression)
  grep -Eq -- "$2" <<<"$1" || fail "$3: no match for /$2/ in: $1"
}

# Upper-case hex of LEN bytes at the 0-based OFFSET, without spaces.
bytes_at() { od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -d ' \n' | tr a-f A-F; }
# LENGTH bytes that all hold 0xAA, on stdout or into a file.
aa_bytes() { head -c "$1" /dev/zero | tr '\0' '\252'; }
aa_file() { aa_bytes "$2" >"$1"; }
fingerprint() { echo "$(cksum <"$1") $(stat -c '%s %y' "$1")"; }

GAME_SIZE=2700000  # longer than the last area's end (2613936)

spaced() { sed 's/../& /g; s/ $//' <<<"$1"; }  # 9EF48C62 -> 9E F4 8C 62

# game_file FILE [SIZE]: a stand-in for the game's file as it ships: 0xAA bytes with the normal
# values in the three areas.
game_file() {
  aa_file "$1" "${2:-$GAME_SIZE}"
  put_shipped_choices "$1"
}

# What apply says (after "trovix-cli: " or "trovix-cli: warning: ") about a GAME_SIZE file of
# 0xAA bytes.
aa_findings() {
  printf "'%s' does not look like THAW's qb_e.pab.wpc:\n" "$1"
  printf '  pack: unknown bytes at offset %s: AA AA AA AA\n' $PACK_OFFSET
  printf '  ARROW: unknown bytes at offset %s: AA AA AA AA AA AA AA AA\n' $ARROW_OFFSET
  printf '  METER: unknown bytes at offset %s: AA AA AA AA AA AA AA AA\n' $METER_OFFSET
}

test_usage() {
  aa_file f.wpc 64
  local before
  before=$(fingerprint f.wpc)
  # exit status | arguments | pattern in stderr
  while IFS='|' read -r want args pattern; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    expect_status "$want" "'$args'"
    expect_in "$err" "$pattern" "'$args'"
    expect_in "$err" "^trovix-cli: " "'$args'"
    [ -z "$out" ] || fail "'$args': a usage error printed to stdout: $out"
  done <<'EOF'
2||no command given
2|frobnicate f.wpc|unknown command 'frobnicate'
2|--frobnicate|unknown option '--frobnicate'
2|apply|apply needs a FILE
2|apply --pack zoo|apply needs a FILE
2|apply f.wpc|at least one of --pack, --arrow and --meter
2|apply f.wpc --dry-run|at least one of --pack, --arrow and --meter
2|apply f.wpc --pack zo|unknown name 'zo' for --pack \(valid names: normal, mod, zoo, quarn, head\)
2|apply f.wpc --pack=Zoo|unknown name 'Zoo' for --pack
2|apply f.wpc --arrow red|unknown name 'red' for --arrow \(valid names: normal, violet, yellow\)
2|apply f.wpc --meter head|unknown name 'head' for --meter \(valid names: normal, violet, yellow\)
2|apply f.wpc --meter|--meter needs a name
2|apply f.wpc --pack zoo --pack mod|--pack is given more than once
2|apply f.wpc g.wpc --pack zoo|apply takes one FILE
2|apply f.wpc --colour violet|unknown option '--colour' for apply
2|apply f.wpc --dry-run=yes --pack zoo|--dry-run takes no value
2|apply f.wpc --force=yes --pack zoo|--force takes no value
2|apply f.wpc --force|at least one of --pack, --arrow and --meter
2|show f.wpc --force|unknown option '--force' for show
2|show|show needs a FILE
2|show f.wpc --pack zoo|unknown option '--pack' for show
2|show f.wpc g.wpc|show takes one FILE
2|--version extra|--version takes nothing after it, not 'extra'
2|help apply|help takes nothing after it, not 'apply'
2|--help show|--help takes nothing after it
EOF
  [ "$(fingerprint f.wpc)" = "$before" ] || fail "a usage error changed the file"

  # A huge argument is not repeated in full; control characters never reach the terminal.
  # (100 KB natively; Windows takes command lines of at most 32767 characters.)
  local long size=100000
  [ ${#runner[@]} -eq 0 ] || size=30000
  long=$(head -c $size /dev/zero | tr '\0' z)
  for args in "apply f.wpc --pack $long" "$long f.wpc" "-$long" "show f.wpc --$long"; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    expect_status 2 "a 100 KB argument (${args:0:12}...)"
    [ "${#err}" -lt 400 ] || fail "a usage error repeated a 100 KB argument: ${#err} characters"
    expect_in "$err" "zzz\.\.\. \(${size:0:2}[0-9]{3,4} bytes\)" "a 100 KB argument (${args:0:12}...)"
  done
  run apply f.wpc --pack $'zoo\e[2J\a'
  expect_status 2 "an escape sequence in a name"
  expect_in "$err" "unknown name 'zoo\\\\x1B\\[2J\\\\x07'" "an escape sequence in a name"
  [[ "$err" != *$'\e'* && "$err" != *$'\a'* ]] || fail "a usage error echoed control characters raw"

  local args
  for args in "--help" "-h" "apply --help" "show f.wpc --help"; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    expect_status 0 "'$args'"
    expect_in "$out" "trovix-cli apply FILE \[--pack NAME\] \[--arrow COLOUR\] \[--meter COLOUR\] \[--dry-run\]" "'$args'"
    expect_in "$out" "normal\|mod\|zoo\|quarn\|head" "'$args'"
    expect_in "$out" "^ +\[--force\]$" "'$args'"
    expect_in "$out" "^  --force +write even into a file that fails the check$" "'$args'"
  done
  run --version
  expect_status 0 "--version"
  [ "$out" = "trovix-cli 1.0.0.0" ] || fail "--version printed '$out'"
}

test_roundtrip() {
  aa_file original.wpc $GAME_SIZE
  # pack | arrow | meter | arguments (a dash: the area stays as it was)
  while IFS='|' read -r pack arrow meter args; do
    cp original.wpc game.wpc
    cp original.wpc expected.wpc
    [ "$pack" = - ] || put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[$pack]}"
    [ "$arrow" = - ] || put_bytes expected.wpc $ARROW_OFFSET "${ARROW_BYTES[$arrow]}"
    [ "$meter" = - ] || put_bytes expected.wpc $METER_OFFSET "${METER_BYTES[$meter]}"

    read -ra argv <<<"$args"
    run apply game.wpc --force "${argv[@]}"
    expect_status 0 "apply $args"
    [ "$err" = "$(aa_findings game.wpc | sed '1s/^/trovix-cli: warning: /'; echo 'Writing anyway, as --force asks.')" ] ||
      fail "apply --force $args: stderr is not the warning: $err"
    expect_in "$out" "^Patched 'game.wpc'" "apply $args"
    cmp -s game.wpc expected.wpc || fail "apply $args: the file differs from the expected bytes: $(cmp game.wpc expected.wpc)"

    run show game.wpc
    expect_status 0 "show after apply $args"
    expect_in "$out" "^'game.wpc': $GAME_SIZE bytes" "show after apply $args"
    local name offset hex
    for area in pack ARROW METER; do
      case $area in
        pack) name=$pack offset=$PACK_OFFSET hex=${PACK_BYTES[$pack]:-AAAAAAAA} ;;
        ARROW) name=$arrow offset=$ARROW_OFFSET hex=${ARROW_BYTES[$arrow]:-AAAAAAAAAAAAAAAA} ;;
        METER) name=$meter offset=$METER_OFFSET hex=${METER_BYTES[$meter]:-AAAAAAAAAAAAAAAA} ;;
      esac
      [ "$name" = - ] && name=unknown
      expect_in "$out" "^$area: +$name +\(offset $offset: $(spaced "$hex")\)$" "show after apply $args"
    done
  done <<'EOF'
zoo|violet|yellow|--pack zoo --arrow violet --meter yellow
normal|normal|normal|--meter normal --arrow=normal --pack normal
head|-|-|--pack=head
-|yellow|violet|--arrow yellow --meter violet
mod|-|normal|--pack mod --meter normal
quarn|normal|-|--pack quarn --arrow normal
EOF

  # Applying the same choices again leaves the same file; a different choice replaces all of a block.
  cp original.wpc game.wpc
  run apply game.wpc --force --pack zoo --arrow violet --meter violet
  expect_status 0 "apply --force over 0xAA areas"
  # Now every area holds a choice: the file is recognised, and no --force is needed.
  run apply game.wpc --pack head --arrow yellow --meter normal
  expect_status 0 "apply over earlier choices"
  [ -z "$err" ] || fail "apply over earlier choices wrote to stderr: $err"
  run apply game.wpc --pack head --arrow yellow --meter normal
  expect_status 0 "apply the same choices again"
  cp original.wpc expected.wpc
  put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[head]}"
  put_bytes expected.wpc $ARROW_OFFSET "${ARROW_BYTES[yellow]}"
  put_bytes expected.wpc $METER_OFFSET "${METER_BYTES[normal]}"
  cmp -s game.wpc expected.wpc || fail "re-applying over earlier choices: $(cmp game.wpc expected.wpc)"
}

test_show() {
  # A file too short for any area, and one that ends inside the METER block.
  aa_file tiny.wpc 16
  local before
  before=$(fingerprint tiny.wpc)
  run show tiny.wpc
  expect_status 0 "show on a 16-byte file"
  expect_in "$out" "^'tiny.wpc': 16 bytes$" "show on a 16-byte file"
  for area in pack ARROW METER; do
    expect_in "$out" "^$area: +too short \(the file has 16 bytes" "show on a 16-byte file"
  done
  [ "$(fingerprint tiny.wpc)" = "$before" ] || fail "show changed a 16-byte file"

  aa_file cut.wpc $((METER_OFFSET + 5))
  run show cut.wpc
  expect_status 0 "show on a file ending inside METER"
  expect_in "$out" "^METER: +too short \(offset $METER_OFFSET: only 5 of 8 bytes: AA AA AA AA AA\)$" "show, cut METER"
  expect_in "$out" "^ARROW: +too short \(the file has $((METER_OFFSET + 5)) bytes and ends before offset $ARROW_OFFSET\)$" "show, cut METER"

  # Bytes that are no choice: all 0xAA, a block one byte off violet, a pack value with its bytes reversed.
  aa_file odd.wpc $GAME_SIZE
  put_bytes odd.wpc $ARROW_OFFSET FFFF000081000000
  put_bytes odd.wpc $PACK_OFFSET 869D8C0E
  before=$(fingerprint odd.wpc)
  run show odd.wpc
  expect_status 0 "show on unknown bytes"
  expect_in "$out" "^pack: +unknown +\(offset $PACK_OFFSET: 86 9D 8C 0E\)$" "show on unknown bytes"
  expect_in "$out" "^ARROW: +unknown +\(offset $ARROW_OFFSET: FF FF 00 00 81 00 00 00\)$" "show on unknown bytes"
  expect_in "$out" "^METER: +unknown +\(offset $METER_OFFSET: AA AA AA AA AA AA AA AA\)$" "show on unknown bytes"
  [ "$(fingerprint odd.wpc)" = "$before" ] || fail "show changed the file"

  # The ARROW and METER "normal" bytes differ; each block is named by its own table.
  put_bytes odd.wpc $ARROW_OFFSET "${METER_BYTES[normal]}"
  put_bytes odd.wpc $METER_OFFSET "${ARROW_BYTES[normal]}"
  run show odd.wpc
  expect_in "$out" "^ARROW: +unknown " "METER's normal bytes in the ARROW block"
  expect_in "$out" "^METER: +unknown " "ARROW's normal bytes in the METER block"

  run show missing.wpc
  expect_status 1 "show on a missing file"
  expect_in "$err" "^trovix-cli: cannot read 'missing.wpc': No such file or directory" "show on a missing file"
  [ ! -e missing.wpc ] || fail "show created a missing file"
  mkdir folder.wpc
  run show folder.wpc
  expect_status 1 "show on a folder"
  expect_in "$err" "'folder.wpc'.*folder" "show on a folder"

  aa_file one.wpc 1
  run show one.wpc
  expect_in "$out" "^'one.wpc': 1 byte$" "show on a 1-byte file"
  expect_in "$out" "^pack: +too short \(the file has 1 byte and ends" "show on a 1-byte file"

  if [ ${#runner[@]} -eq 0 ]; then
    # What is no regular file is named, and nothing blocks (a FIFO with no writer).
    mkfifo pipe.wpc
    while IFS='|' read -r path what; do
      timeout 10 "$exe" show "$path" >out.txt 2>err.txt </dev/null
      status=$?
      err=$(cat err.txt)
      expect_status 1 "show $path"
      expect_in "$err" "^trovix-cli: cannot read '$path': it is $what, not a file\.$" "show $path"
    done <<'EOF'
pipe.wpc|a pipe \(FIFO\)
/dev/null|a character device
/dev/zero|a character device
EOF
    run show one.wpc/
    expect_status 1 "show on a file with a trailing slash"
    expect_in "$err" "Not a directory .*a '/' after the file's name" "show on a file with a trailing slash"
  else
    # A drive on its own names the drive's current folder.
    run show Z:
    expect_status 1 "show Z:"
    expect_in "$err" "^trovix-cli: cannot read 'Z:': it is a folder, not a file\.$" "show Z:"
    run show NUL
    expect_status 1 "show NUL"
    expect_in "$err" "it is a character device, not a file" "show NUL"
  fi
}

test_dryrun() {
  aa_file game.wpc $GAME_SIZE
  local before
  before=$(fingerprint game.wpc)
  sleep 0.01  # a write now would show in the modification time
  run apply game.wpc --dry-run --pack normal --arrow normal --meter normal
  expect_status 0 "--dry-run"
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run changed the file"
  expect_in "$out" "^Dry run for 'game.wpc': 7 writes" "--dry-run"
  # number | area | 1-based position | 0-based offset | bytes: the start-up choices' plan.
  while IFS='|' read -r n area position offset bytes; do
    expect_in "$out" "^ +$n +$area +$position +$offset +$bytes$" "--dry-run row $n"
  done <<'EOF'
1|pack|2613933|2613932|0E 9C 8D 86
2|ARROW|1397589|1397588|3C 00 00 00
3|ARROW|1397590|1397589|00 00 00 00
4|ARROW|1397593|1397592|80 00 00 00
5|METER|1397541|1397540|08 00 00 00
6|METER|1397542|1397541|00 00 00 00
7|METER|1397545|1397544|80 00 00 00
EOF
  [ "$(grep -Ec '^ +[0-9]+ ' <<<"$out")" -eq 7 ] || fail "--dry-run: not exactly 7 rows: $out"
  # Then what the check found, as show lists it, and what apply would do.
  expect_in "$out" "^Check of 'game.wpc': $GAME_SIZE bytes$" "--dry-run's check"
  expect_in "$out" "^pack: +unknown +\(offset $PACK_OFFSET: AA AA AA AA\)$" "--dry-run's check"
  expect_in "$out" "^ARROW: +unknown +\(offset $ARROW_OFFSET: (AA ){7}AA\)$" "--dry-run's check"
  expect_in "$out" "^METER: +unknown +\(offset $METER_OFFSET: (AA ){7}AA\)$" "--dry-run's check"
  expect_in "$out" "^'game.wpc' does not look like THAW's qb_e.pab.wpc: apply would refuse it \(--force writes anyway\)\.$" "--dry-run's check"
  run apply game.wpc --dry-run --force --pack zoo
  expect_status 0 "--dry-run --force"
  expect_in "$out" "^'game.wpc' does not look like THAW's qb_e.pab.wpc; with --force apply would write it anyway\.$" "--dry-run --force"
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run --force changed the file"
  game_file real.wpc
  run apply real.wpc --dry-run --pack zoo
  expect_status 0 "--dry-run on a game file"
  expect_in "$out" "^pack: +normal +\(offset $PACK_OFFSET: 0E 9C 8D 86\)$" "--dry-run on a game file"
  expect_in "$out" "^Every area holds a known value: apply would write the file\.$" "--dry-run on a game file"

  run apply game.wpc --meter yellow --dry-run
  expect_status 0 "--dry-run, METER only"
  expect_in "$out" "^Dry run for 'game.wpc': 3 writes" "--dry-run, METER only"
  expect_in "$out" "^ +1 +METER +1397541 +1397540 +17 00 00 00$" "--dry-run, METER only"
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run changed the file"

  run apply game.wpc --pack zoo --dry-run
  expect_in "$out" "^Dry run for 'game.wpc': 1 write, nothing is written\\.$" "--dry-run, one write"

  # Output that cannot be written is a failure, said on stderr.
  local args
  for args in "apply game.wpc --dry-run --pack zoo" "show game.wpc" "--help" "--version"; do
    read -ra argv <<<"$args"
    "${runner[@]}" "$exe" "${argv[@]}" >/dev/full 2>err.txt </dev/null
    status=$?
    err=$(tr -d '\r' <err.txt)
    expect_status 1 "'$args' >/dev/full"
    expect_in "$err" "^trovix-cli: cannot write the output: " "'$args' >/dev/full"
  done
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run changed the file"

  # A save made whose report cannot be written: stderr first says that the file was patched and
  # what it now holds, then that the output failed.
  game_file full.wpc
  "${runner[@]}" "$exe" apply full.wpc --pack zoo --arrow violet >/dev/full 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply >/dev/full"
  [ "$(head -n 1 <<<"$err")" = "trovix-cli: 'full.wpc' was patched and now holds pack zoo, ARROW violet (4 writes made), but the report of it could not be written to the output." ] ||
    fail "apply >/dev/full: the first line does not say the file was patched: $err"
  expect_in "$(tail -n 1 <<<"$err")" "^trovix-cli: cannot write the output: " "apply >/dev/full"
  [ "$(bytes_at full.wpc $PACK_OFFSET 4)" = "${PACK_BYTES[zoo]}" ] || fail "apply >/dev/full did not patch the file"

  # One byte is "1 byte", in the check's listing and in apply's refusal alike.
  aa_file one.wpc 1
  run apply one.wpc --dry-run --pack zoo
  expect_in "$out" "^Check of 'one.wpc': 1 byte$" "--dry-run on a 1-byte file"
  run apply one.wpc --pack zoo
  expect_status 1 "apply on a 1-byte file"
  expect_in "$err" "^  pack: the file is too short: it has 1 byte and ends before offset $PACK_OFFSET$" "apply on a 1-byte file"
  [[ "$err$out" != *"1 bytes"* ]] || fail "a 1-byte file is called '1 bytes': $err$out"

  run apply absent.wpc --pack zoo --dry-run
  expect_status 0 "--dry-run on a missing file"
  expect_in "$out" "^Check of 'absent.wpc': cannot read it: No such file or directory\. apply would refuse it\.$" "--dry-run on a missing file"
  [ ! -e absent.wpc ] || fail "--dry-run created the file"
}

test_failures() {
  run apply missing.wpc --pack zoo
  expect_status 1 "apply on a missing file"
  expect_in "$err" "^trovix-cli: cannot patch 'missing.wpc': no such file" "apply on a missing file"
  [ ! -e missing.wpc ] || fail "apply created a missing file"

  mkdir folder.wpc
  run apply folder.wpc --pack zoo
  expect_status 1 "apply on a folder"
  expect_in "$err" "^trovix-cli: cannot patch 'folder.wpc': it is a folder, not a file\. Nothing was written\. The path names a folder; give the file inside it\.$" "apply on a folder"
  run apply folder.wpc --pack zoo --force
  expect_status 1 "apply --force on a folder"
  expect_in "$err" "^trovix-cli: cannot patch 'folder.wpc': it is a folder, not a file\. Nothing was written\. The path names a folder; give the file inside it\.$" "apply --force on a folder"

  # A read-only file is refused and keeps its bytes. Root writes anything natively, so the
  # native run drops to nobody for it.
  game_file ro.wpc
  chmod 444 ro.wpc
  local before as=()
  before=$(fingerprint ro.wpc)
  [ ${#runner[@]} -eq 0 ] && [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as[@]}" "${runner[@]}" "$exe" apply ro.wpc --pack zoo >out.txt 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply on a read-only file"
  expect_in "$err" "^trovix-cli: cannot open 'ro.wpc' for writing: (Permission denied|Access denied \(error 5\))\. Nothing was written\. The file is read-only" "apply on a read-only file"
  # Only its owner may make it writable: the advice to another user says so instead.
  if [ ${#as[@]} -gt 0 ]; then
    expect_in "$err" "belongs to another user" "apply on another user's read-only file"
    [[ "$err" != *"chmod u+w"* ]] || fail "another user's read-only file: the advice asks for chmod u+w: $err"
  fi
  [ "$(fingerprint ro.wpc)" = "$before" ] || fail "a refused apply changed the read-only file"

  # A write that fails while growing the file (a file-size limit of 256 KiB): the file gets its
  # length back and keeps its bytes. A 16-byte file is no game file: --force writes it anyway.
  aa_file small.wpc 16
  before=$(fingerprint small.wpc)
  (ulimit -f 256; trap '' XFSZ; exec "${runner[@]}" "$exe" apply small.wpc --force --pack zoo --arrow violet) \
    >out.txt 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply beyond the file-size limit"
  expect_in "$err" "^trovix-cli: warning: 'small.wpc' does not look like THAW's qb_e.pab.wpc:$" "apply --force beyond the file-size limit"
  expect_in "$err" "^trovix-cli: cannot write to 'small.wpc' at offset $PACK_OFFSET \(write 1 of 4\): .+\. No further write was made; the file keeps its original length\." "apply beyond the file-size limit"
  [ "$(stat -c %s small.wpc)" -eq 16 ] || fail "the failed apply left $(stat -c %s small.wpc) bytes, not 16"
  [ "$(cksum <small.wpc)" = "$(aa_bytes 16 | cksum)" ] || fail "the failed apply changed the first 16 bytes"

  # The same limit as it comes, with SIGXFSZ as the shell leaves it: the first ARROW write
  # crosses the limit halfway. The program must not be killed, and must give the length back.
  head -c 1397560 /dev/urandom >limited.wpc
  cp limited.wpc limited.orig
  prlimit --fsize=1397590 "${runner[@]}" "$exe" apply limited.wpc --force --arrow violet --meter yellow \
    >out.txt 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply under a file-size limit crossed by a write"
  expect_in "$err" "^trovix-cli: cannot write to 'limited.wpc' at offset $ARROW_OFFSET \(write 1 of 6\): .+\. No further write was made; the file keeps its original length\. Areas: ARROW untouched, METER untouched\." "apply under a file-size limit"
  cmp -s limited.wpc limited.orig || fail "the file-size limit left the file changed: $(stat -c %s limited.wpc) bytes"

  # Below the pack's offset, the limit refuses the pack's write whole: nothing of it landed, so
  # nothing is called partly written.
  game_file capped.wpc
  cp capped.wpc capped.orig
  (trap '' XFSZ; exec prlimit --fsize=2000000 "${runner[@]}" "$exe" apply capped.wpc --pack zoo --meter violet) \
    >out.txt 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply with the pack beyond a file-size limit"
  expect_in "$err" "\(write 1 of 4\): .+\. No further write was made; the file keeps its original length\. Areas: pack untouched, METER untouched\." "apply with the pack beyond a file-size limit"
  cmp -s capped.wpc capped.orig || fail "the pack beyond the limit: the file changed"

  # A path with a trailing slash after a file's name.
  aa_file plain.wpc 64
  run apply plain.wpc/ --pack zoo
  expect_status 1 "apply on 'plain.wpc/'"
  # (The one open, for the check and the write, is what meets it.)
  expect_in "$err" "^trovix-cli: cannot open 'plain.wpc/' for writing: .+\. Nothing was written\." "apply on 'plain.wpc/'"
  [[ "$err" != *"no such file"* && "$err" != *"folder does not exist"* ]] || fail "apply on 'plain.wpc/' says the file is missing: $err"
  [ "$(cksum <plain.wpc)" = "$(aa_bytes 64 | cksum)" ] || fail "apply on 'plain.wpc/' changed the file"

  # A name holding terminal escapes is shown escaped.
  run apply $'\e]0;owned\a\e[31m.wpc' --pack zoo
  expect_status 1 "apply on a missing name with escapes"
  # (Windows refuses such a name as invalid, at the check before the write; natively the file is
  # missing.)
  expect_in "$err" "^trovix-cli: cannot (patch|open) '\\\\x1B\]0;owned\\\\x07\\\\x1B\[31m\.wpc'(: no such file| for writing)" "apply on a name with escapes"
  [[ "$err" != *$'\e'* ]] || fail "a file name's escapes reached the terminal"

  if [ ${#runner[@]} -eq 0 ]; then
    # Paths that are no regular file: named, refused, never waited on.
    mkfifo pipe.wpc
    while IFS='|' read -r path what; do
      timeout 10 "$exe" apply "$path" --pack zoo >out.txt 2>err.txt </dev/null
      status=$?
      err=$(cat err.txt)
      expect_status 1 "apply on $path"
      expect_in "$err" "^trovix-cli: cannot patch '$path': it is $what, not a file\. Nothing was written\." "apply on $path"
    done <<'EOF'
pipe.wpc|a pipe \(FIFO\)
/dev/null|a character device
/dev/zero|a character device
EOF
    run apply plain.wpc/ --pack zoo
    expect_in "$err" "a part of (it|the path) that should be a folder is a file" "apply on 'plain.wpc/'"

    # Advice by cause: a file nobody may read or write is a matter of permissions, not of a
    # read-only flag.
    aa_file locked.wpc 64
    chmod 000 locked.wpc
    local as=()
    [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as[@]}" "$exe" apply locked.wpc --pack zoo >out.txt 2>err.txt </dev/null
    status=$?
    err=$(cat err.txt)
    expect_status 1 "apply on a mode 000 file"
    if [ ${#as[@]} -gt 0 ]; then
      expect_in "$err" "^trovix-cli: cannot open 'locked.wpc' for writing: Permission denied\. Nothing was written\. The file belongs to another user and your permissions do not allow writing it" "apply on another user's mode 000 file"
    else
      expect_in "$err" "^trovix-cli: cannot open 'locked.wpc' for writing: Permission denied\. Nothing was written\. Your permissions do not allow writing the file" "apply on a mode 000 file"
    fi
    [[ "$err" != *"read-only"* ]] || fail "a mode 000 file is called read-only: $err"
    chmod 644 locked.wpc

    # An immutable or append-only file refuses even root: the advice says so (where the file
    # system here has these flags, and the test may set them).
    local flag
    for flag in i a; do
      aa_file "flag_$flag.wpc" 64
      if chattr "+$flag" "flag_$flag.wpc" 2>/dev/null; then
        run apply "flag_$flag.wpc" --force --pack zoo
        chattr "-$flag" "flag_$flag.wpc"
        expect_status 1 "apply on a chattr +$flag file"
        expect_in "$err" "Operation not permitted\. Nothing was written\. The file is immutable or append-only" "apply on a chattr +$flag file"
        [[ "$err" != *"Run as a user"* ]] || fail "chattr +$flag: the advice asks for another user: $err"
        [ "$(cksum <"flag_$flag.wpc")" = "$(aa_bytes 64 | cksum)" ] || fail "chattr +$flag: the file changed"
      else
        echo "note: chattr +$flag is not possible here; its check is left out"
      fi
    done
  else
    # A file used as a folder, Windows' way: named as such, not as a missing folder.
    local command
    for command in apply show; do
      if [ $command = apply ]; then run apply 'plain.wpc\x' --pack zoo; else run show 'plain.wpc\x'; fi
      expect_status 1 "$command 'plain.wpc\x'"
      expect_in "$err" "a part of (it|the path) that should be a folder is a file" "$command 'plain.wpc\x'"
      [[ "$err" != *"folder does not exist"* ]] || fail "$command 'plain.wpc\x' says the folder does not exist: $err"
    done
    run apply NUL --pack zoo
    expect_status 1 "apply on NUL"
    expect_in "$err" "^trovix-cli: cannot patch 'NUL': it is a character device, not a file\. Nothing was written\." "apply on NUL"
  fi
}

test_unicode() {
  # A name outside every ANSI code page: the Windows build must take its arguments as UTF-16.
  local name='zażółć_ĄĘ_ß_日本.wpc'
  game_file "$name"
  run apply "$name" --pack quarn --meter yellow
  expect_status 0 "apply on $name"
  expect_in "$out" "^Patched '$name'" "apply on $name"
  [ "$(bytes_at "$name" $PACK_OFFSET 4)" = "${PACK_BYTES[quarn]}" ] || fail "apply on $name: pack bytes $(bytes_at "$name" $PACK_OFFSET 4)"
  [ "$(bytes_at "$name" $METER_OFFSET 8)" = "${METER_BYTES[yellow]}" ] || fail "apply on $name: METER bytes"
  [ "$(find . -name '*.wpc' | wc -l)" -eq 1 ] || fail "apply on $name made another file: $(ls)"
  run show "$name"
  expect_status 0 "show on $name"
  expect_in "$out" "^'$name': $GAME_SIZE bytes$" "show on $name"
  expect_in "$out" "^pack: +quarn " "show on $name"
  expect_in "$out" "^METER: +yellow " "show on $name"
}

test_longpath() {
  # A path of 300 characters, beyond Windows' MAX_PATH (260): given whole (on Windows as a full
  # Windows path) and relative to the working folder, show and apply reach the file.
  local base rel full
  base=$work
  [ ${#runner[@]} -eq 0 ] || base=$("${runner[@]}" winepath -w "$work" 2>/dev/null </dev/null | tr -d '\r')
  rel=""
  while [ $((${#base} + 1 + ${#rel} + 61 + 13)) -lt 300 ]; do rel+="$(printf 'folder %-53s' ${#rel} | tr ' ' x)/"; done
  rel+="$(printf '%*s' $((300 - ${#base} - 1 - ${#rel} - 13)) '' | tr ' ' y)/qb_e.pab.wpc"
  if [ ${#runner[@]} -eq 0 ]; then full="$base/$rel"; else full="$base\\${rel//\//\\}"; fi
  [ ${#full} -eq 300 ] || { fail "the long path is ${#full} characters, not 300: $full"; return; }
  mkdir -p "$(dirname "$rel")"
  game_file "$rel"
  run apply "$full" --pack zoo
  expect_status 0 "apply on a long full path"
  [ "$(bytes_at "$rel" $PACK_OFFSET 4)" = "${PACK_BYTES[zoo]}" ] || fail "apply on a long full path: pack bytes"
  run show "$rel"
  expect_status 0 "show on a long relative path"
  expect_in "$out" "^pack: +zoo " "show on a long relative path"
  run apply "$rel" --meter violet
  expect_status 0 "apply on a long relative path"
  [ "$(bytes_at "$rel" $METER_OFFSET 8)" = "${METER_BYTES[violet]}" ] || fail "apply on a long relative path: METER"
  [ "$(stat -c %s "$rel")" -eq $GAME_SIZE ] || fail "apply on a long path changed the length"
}

test_check() {
  # The recogniser's table of files. name | size | bytes put (OFFSET=HEX ...) | what apply must
  # name, one area a line split by ';' (empty: the file is recognised).
  local P=$PACK_OFFSET A=$ARROW_OFFSET M=$METER_OFFSET
  local short_16="file is too short: it has 16 bytes and ends before offset"
  while IFS='|' read -r name size puts expected; do
    [ -n "$name" ] || continue
    if [ "$size" = game ]; then game_file f.wpc; else aa_file f.wpc "$size"; fi
    local put
    for put in $puts; do put_bytes f.wpc "${put%%=*}" "${put#*=}"; done
    cp f.wpc original.wpc
    local before
    before=$(fingerprint f.wpc)

    run apply f.wpc --pack zoo --arrow yellow --meter violet
    cp original.wpc expected.wpc
    put_bytes expected.wpc $P "${PACK_BYTES[zoo]}"
    put_bytes expected.wpc $A "${ARROW_BYTES[yellow]}"
    put_bytes expected.wpc $M "${METER_BYTES[violet]}"
    if [ -z "$expected" ]; then
      expect_status 0 "$name: apply"
      [ -z "$err" ] || fail "$name: apply on a recognised file wrote to stderr: $err"
      cmp -s f.wpc expected.wpc || fail "$name: apply wrote the wrong bytes: $(cmp f.wpc expected.wpc)"
      run apply f.wpc --pack normal --force
      expect_status 0 "$name: apply --force"
      [ -z "$err" ] || fail "$name: apply --force on a recognised file wrote to stderr: $err"
      continue
    fi

    local lines
    lines=$(tr ';' '\n' <<<"$expected")
    expect_status 1 "$name: apply"
    [ "$(fingerprint f.wpc)" = "$before" ] || fail "$name: a refused apply changed the file"
    [ -z "$out" ] || fail "$name: a refused apply printed to stdout: $out"
    [ "$err" = "trovix-cli: 'f.wpc' does not look like THAW's qb_e.pab.wpc:
$lines
Nothing was written: writing into a file that is not the game's could damage it. If it really is the game's file, --force writes anyway." ] ||
      fail "$name: apply's refusal: $err"

    run apply f.wpc --dry-run --pack zoo
    expect_status 0 "$name: --dry-run"
    expect_in "$out" "^'f.wpc' does not look like THAW's qb_e.pab.wpc: apply would refuse it" "$name: --dry-run"
    [ "$(fingerprint f.wpc)" = "$before" ] || fail "$name: --dry-run changed the file"

    run apply f.wpc --pack zoo --arrow yellow --meter violet --force
    expect_status 0 "$name: apply --force"
    [ "$err" = "trovix-cli: warning: 'f.wpc' does not look like THAW's qb_e.pab.wpc:
$lines
Writing anyway, as --force asks." ] || fail "$name: apply --force's warning: $err"
    expect_in "$out" "^Patched 'f.wpc': pack zoo, ARROW yellow, METER violet \(7 writes\)\.$" "$name: apply --force"
    cmp -s f.wpc expected.wpc || fail "$name: apply --force wrote the wrong bytes: $(cmp f.wpc expected.wpc 2>&1)"
    # Every area now holds a choice: the forced file is recognised.
    run apply f.wpc --pack head
    expect_status 0 "$name: apply after --force"
  done <<EOF
unmodified|game||
pack-mod|game|$P=${PACK_BYTES[mod]}|
pack-zoo|game|$P=${PACK_BYTES[zoo]}|
pack-quarn|game|$P=${PACK_BYTES[quarn]}|
pack-head|game|$P=${PACK_BYTES[head]}|
arrow-violet|game|$A=${ARROW_BYTES[violet]}|
arrow-yellow|game|$A=${ARROW_BYTES[yellow]}|
meter-violet|game|$M=${METER_BYTES[violet]}|
meter-yellow|game|$M=${METER_BYTES[yellow]}|
pack-byte-off|game|$P=0E9C8D87|  pack: unknown bytes at offset $P: 0E 9C 8D 87
arrow-byte-off|game|$((A + 4))=81|  ARROW: unknown bytes at offset $A: 3C 00 00 00 81 00 00 00
meter-byte-off|game|$((M + 7))=01|  METER: unknown bytes at offset $M: 08 00 00 00 80 00 00 01
normal-blocks-swapped|game|$A=${METER_BYTES[normal]} $M=${ARROW_BYTES[normal]}|  ARROW: unknown bytes at offset $A: 08 00 00 00 80 00 00 00;  METER: unknown bytes at offset $M: 3C 00 00 00 80 00 00 00
mixed|game|$P=${PACK_BYTES[zoo]} $A=AAAAAAAAAAAAAAAA $M=${METER_BYTES[yellow]}|  ARROW: unknown bytes at offset $A: AA AA AA AA AA AA AA AA
empty|0||  pack: the file is too short: it has 0 bytes and ends before offset $P;  ARROW: the file is too short: it has 0 bytes and ends before offset $A;  METER: the file is too short: it has 0 bytes and ends before offset $M
sixteen-bytes|16||  pack: the $short_16 $P;  ARROW: the $short_16 $A;  METER: the $short_16 $M
ends-inside-meter|$((M + 5))|$M=0800000080|  pack: the file is too short: it has $((M + 5)) bytes and ends before offset $P;  ARROW: the file is too short: it has $((M + 5)) bytes and ends before offset $A;  METER: the file is too short: it ends inside this area, at offset $M only 5 of 8 bytes: 08 00 00 00 80
ends-inside-arrow|$((A + 3))|$M=${METER_BYTES[normal]} $A=3C0000|  pack: the file is too short: it has $((A + 3)) bytes and ends before offset $P;  ARROW: the file is too short: it ends inside this area, at offset $A only 3 of 8 bytes: 3C 00 00
ends-inside-pack|$((P + 2))|$M=${METER_BYTES[normal]} $A=${ARROW_BYTES[normal]} $P=0E9C|  pack: the file is too short: it ends inside this area, at offset $P only 2 of 4 bytes: 0E 9C
EOF
}

# The byte offsets (0-based) of the three areas, for checks that nothing else changed.
in_area() {
  local at=$1
  { [ "$at" -ge $METER_OFFSET ] && [ "$at" -lt $((METER_OFFSET + 8)) ]; } ||
    { [ "$at" -ge $ARROW_OFFSET ] && [ "$at" -lt $((ARROW_OFFSET + 8)) ]; } ||
    { [ "$at" -ge $PACK_OFFSET ] && [ "$at" -lt $((PACK_OFFSET + 4)) ]; }
}

test_faults() {
  [ -n "${TROVIX_SYSCALL_FAULTS:-}" ] || { echo "FAIL: TROVIX_SYSCALL_FAULTS is not set"; return; }
  # faults | file length | exit status | length after | pattern in stderr
  while IFS='|' read -r faults length want after pattern; do
    local what="$faults on a $length-byte file"
    head -c "$length" /dev/urandom >t.wpc
    cp t.wpc t.orig
    TROVIX_FAULT_PATH=t.wpc TROVIX_FAULTS="$faults" LD_PRELOAD="$TROVIX_SYSCALL_FAULTS" \
      ASAN_OPTIONS=verify_asan_link_order=0 \
      "$exe" apply t.wpc --force --pack normal --arrow normal --meter normal >out.txt 2>err.txt </dev/null
    status=$?
    out=$(cat out.txt)
    err=$(cat err.txt)
    expect_status "$want" "$what"
    [ "$(stat -c %s t.wpc)" -eq "$after" ] || fail "$what: the file has $(stat -c %s t.wpc) bytes, expected $after"
    if [ "$want" -eq 0 ]; then
      expect_in "$out" "^Patched 't.wpc'" "$what"
    else
      expect_in "$err" "$pattern" "$what"
      [[ "$out" != *Patched* ]] || fail "$what: says Patched"
    fi
    # Whatever happened, no byte outside the three areas changed.
    local at
    while read -r at _; do
      in_area $((at - 1)) || { fail "$what: byte $((at - 1)) outside the areas changed"; break; }
    done < <(cmp -l t.orig t.wpc 2>/dev/null)
  done <<'EOF'
close:1:5|0|1|0|^trovix-cli: closing 't.wpc' failed after all 7 writes were made: Input/output error; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched
close:1:28|1397560|1|1397560|^trovix-cli: closing 't.wpc' failed after all 7 writes were made: No space left on device; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER written
close:1:4|0|1|0|^trovix-cli: closing 't.wpc' failed .*Interrupted system call; the file keeps its original length
close:1:5|2700000|1|2700000|^trovix-cli: closing 't.wpc' failed after all 7 writes were made: Input/output error; the file keeps its original length\. Areas: pack written, ARROW written, METER written \(what is written may not have reached the disk\)\.$
close:1:5,ftruncate:1:5|0|1|2613936|the file could not be cut back to its original length of 0 bytes
pwrite:3:5|2700000|1|2700000|^trovix-cli: cannot write to 't.wpc' at offset 1397589 \(write 3 of 7\): Input/output error\. No further write was made; the file keeps its original length\. Areas: pack written, ARROW partly written, METER untouched\.$
pwrite:1:28|0|1|0|\(write 1 of 7\): No space left on device\. No further write was made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched\. Make room
pwrite:4:5|1397560|1|1397560|\(write 4 of 7\): Input/output error\. .*Areas: pack untouched, ARROW untouched, METER untouched\.
pwrite:7:5|1397560|1|1397560|\(write 7 of 7\): Input/output error\. .*Areas: pack untouched, ARROW untouched, METER partly written\.
pwrite:2:5,ftruncate:1:5|0|1|2613936|\(write 2 of 7\): Input/output error\. No further write was made, and the file could not be cut back|\(write 2 of 7\): Input/output error\. No further write was made; the file could not be cut back to its original length of 0 bytes
pwrite:2:5,fstat:2:5|0|1|0|\(write 2 of 7\): Input/output error\. No further write was made; the file keeps its original length
fdatasync:1:5|0|1|0|^trovix-cli: writing 't.wpc' back to the disk failed after all 7 writes: Input/output error; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched
fdatasync:1:28|1397560|1|1397560|back to the disk failed after all 7 writes: No space left on device; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER written
fdatasync:1:5|2700000|0|2700000|
fstat:1:5|2700000|1|2700000|^trovix-cli: cannot open 't.wpc' for writing: Input/output error\. Nothing was written\.$
open:1:5|2700000|1|2700000|^trovix-cli: cannot open 't.wpc' for writing: Input/output error\. Nothing was written\.$
open:1:11|2700000|1|2700000|^trovix-cli: cannot open 't.wpc' for writing: Resource temporarily unavailable\. Nothing was written\. Another program holds the file
pread:1:5|2700000|1|2700000|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
pread:2:5|2700000|1|2700000|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
pread:3:11|2700000|1|2700000|^trovix-cli: cannot read 't.wpc' to check it: Resource temporarily unavailable\. Nothing was written\. Another program holds the file
pread:1:5|1397560|1|1397560|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
EOF

  # A file lease (EAGAIN) met by the read-only open of show and --dry-run is "in use" there too.
  game_file t.wpc
  local command
  for command in "show t.wpc" "apply t.wpc --dry-run --pack zoo"; do
    read -ra argv <<<"$command"
    shimmed TROVIX_FAULT_PATH=t.wpc TROVIX_FAULTS=open:1:11 -- "${argv[@]}" >out.txt 2>err.txt </dev/null
    expect_in "$(cat out.txt err.txt)" "Resource temporarily unavailable \(another program holds the file" "$command under a lease"
  done
}

# shimmed NAME=VALUE... -- ARGS...: runs the program with the preloaded library and those variables.
shimmed() {
  local vars=()
  while [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  shift
  env "${vars[@]}" LD_PRELOAD="$TROVIX_SYSCALL_FAULTS" ASAN_OPTIONS=verify_asan_link_order=0 "$exe" "$@"
}

test_races() {
  [ -n "${TROVIX_SYSCALL_FAULTS:-}" ] || { echo "FAIL: TROVIX_SYSCALL_FAULTS is not set"; return; }
  # Another file renamed over the path just before the Nth open of it. The save opens it once:
  # a file swapped in before that open is the one checked (and refused); there is no second open
  # for a swap to slip in at.  N | exit status | what the path holds after
  local at want holds
  while IFS='|' read -r at want holds; do
    game_file s.wpc
    head -c 3000 /dev/urandom >stranger.bin
    cp stranger.bin stranger.orig
    cp s.wpc expected.wpc
    put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[zoo]}"
    shimmed TROVIX_FAULT_PATH=s.wpc TROVIX_SWAP_FROM=stranger.bin TROVIX_SWAP_AT="$at" -- apply s.wpc --pack zoo \
      >out.txt 2>err.txt </dev/null
    status=$?
    err=$(cat err.txt)
    expect_status "$want" "a file swapped in at open $at"
    if [ "$holds" = stranger ]; then
      cmp -s s.wpc stranger.orig || fail "swapped in at open $at: the stranger was written ($(stat -c %s s.wpc) bytes)"
      expect_in "$err" "^trovix-cli: 's.wpc' does not look like THAW's qb_e.pab.wpc:$" "swapped in at open $at"
    else
      cmp -s s.wpc expected.wpc || fail "swapped in at open $at: the game's file was not patched as checked"
      cmp -s stranger.bin stranger.orig || fail "swapped in at open $at: the stranger changed"
    fi
  done <<'EOF'
1|1|stranger
2|0|patched
EOF

  # Two saves at once: the second meets the first's lock, says at once that the file is in use,
  # and writes nothing; the first finishes with its own colour.
  game_file both.wpc
  shimmed TROVIX_FAULT_PATH=both.wpc TROVIX_WRITE_DELAY_MS=400 -- apply both.wpc --arrow yellow \
    >first.out 2>first.err </dev/null &
  local first=$! tries=0
  # The first holds the file once its first write has landed; two more are to come.
  until [ "$(bytes_at both.wpc $ARROW_OFFSET 4)" = "${ARROW_BYTES[yellow]:0:8}" ] || [ $tries -ge 500 ]; do
    sleep 0.01
    tries=$((tries + 1))
  done
  timeout 5 "$exe" apply both.wpc --arrow violet >out.txt 2>err.txt </dev/null
  status=$?
  err=$(cat err.txt)
  expect_status 1 "a second save while the first holds the file"
  expect_in "$err" "^trovix-cli: cannot open 'both.wpc' for writing: .+\. Nothing was written\. Another program holds the file" "a second save at once"
  wait "$first"
  status=$?
  err=$(cat first.err)
  expect_status 0 "the first of two saves at once"
  [ "$(bytes_at both.wpc $ARROW_OFFSET 8)" = "${ARROW_BYTES[yellow]}" ] || fail "two saves at once: ARROW holds $(bytes_at both.wpc $ARROW_OFFSET 8)"
  run apply both.wpc --meter violet
  expect_status 0 "a save after two at once"

  # A signal during a save that grows an empty file (each write slowed): the save is finished and
  # reported, or undone, before the signal ends the program.  signal | faults | exit status |
  # length after | pattern in its output
  local signal faults length pattern
  while IFS='|' read -r signal faults want length pattern; do
    : >sig.wpc
    env --default-signal=INT,TERM,HUP TROVIX_FAULT_PATH=sig.wpc TROVIX_FAULTS="$faults" TROVIX_WRITE_DELAY_MS=150 \
      LD_PRELOAD="$TROVIX_SYSCALL_FAULTS" ASAN_OPTIONS=verify_asan_link_order=0 \
      "$exe" apply sig.wpc --force --pack normal --arrow normal --meter normal >out.txt 2>err.txt </dev/null &
    local pid=$!
    sleep 0.5
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    expect_status "$want" "SIG$signal during a save ($faults)"
    [ "$(stat -c %s sig.wpc)" -eq "$length" ] || fail "SIG$signal during a save ($faults): $(stat -c %s sig.wpc) bytes, expected $length"
    expect_in "$(cat out.txt err.txt)" "$pattern" "SIG$signal during a save ($faults)"
  done <<'EOF'
TERM||143|2613936|^Patched 'sig.wpc'
INT||130|2613936|^Patched 'sig.wpc'
HUP||129|2613936|^Patched 'sig.wpc'
TERM|pwrite:6:5|143|0|\(write 6 of 7\): Input/output error\. No further write was made; the file keeps its original length
EOF
}

regex_quoted() { sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$1"; }

# windows_folder NAME: an environment variable as the Windows build sees it, and the folder it
# names in Unix form (two lines).
windows_folder() {
  local windows
  windows=$("${runner[@]}" cmd /c "echo %$1%" 2>/dev/null </dev/null | tr -d '\r')
  echo "$windows"
  "${runner[@]}" winepath -u "$windows" 2>/dev/null </dev/null | tr -d '\r'
}

test_virtualstore() {
  # The copy Windows gives a virtualised program (the game) instead of a file under Program Files,
  # laid out in the prefix as Windows would: under LOCALAPPDATA\VirtualStore.
  if [ ${#runner[@]} -eq 0 ]; then
    mkdir -p VirtualStore && game_file qb_e.pab.wpc && game_file VirtualStore/qb_e.pab.wpc
    run show qb_e.pab.wpc
    expect_status 0 "native show"
    grep -q VirtualStore <<<"$out" && fail "native show names a VirtualStore copy: $out"
    return
  fi
  local folders programs_windows programs_unix local_windows local_unix game real copy real_windows copy_windows
  # Global: the trap runs after this function has returned.
  laid_out=()
  mapfile -t folders < <(windows_folder ProgramFiles)
  programs_windows=${folders[0]} programs_unix=${folders[1]}
  mapfile -t folders < <(windows_folder LOCALAPPDATA)
  local_windows=${folders[0]} local_unix=${folders[1]}
  [ -d "$programs_unix" ] && [ -d "$local_unix" ] ||
    { fail "no Program Files ($programs_windows: $programs_unix) or LOCALAPPDATA ($local_windows: $local_unix)"; return; }
  game="TrovixTest $$ $RANDOM"
  real="$programs_unix/$game/qb_e.pab.wpc"
  copy="$local_unix/VirtualStore/${programs_windows#?:\\}/$game/qb_e.pab.wpc"
  real_windows="$programs_windows\\$game\\qb_e.pab.wpc"
  copy_windows="$local_windows\\VirtualStore\\${programs_windows#?:\\}\\$game\\qb_e.pab.wpc"
  laid_out=("$programs_unix/$game" "$local_unix/VirtualStore/${programs_windows#?:\\}/$game")
  trap 'rm -rf "${laid_out[@]}"; chmod -R u+w "$work"; rm -rf "$work"' EXIT
  mkdir -p "$(dirname "$real")" "$(dirname "$copy")"
  game_file "$real"
  game_file "$copy"
  put_bytes "$copy" $PACK_OFFSET "${PACK_BYTES[zoo]}"  # an older save that went to the copy

  run show "$real_windows"
  expect_status 0 "show with a copy"
  expect_in "$out" "^pack: +normal " "show with a copy: the file"
  expect_in "$out" "^VirtualStore copy '$(regex_quoted "$copy_windows")' \(the game reads it instead of the file when it runs without administrator rights\):$" "show with a copy"
  expect_in "$out" "^pack: +zoo " "show with a copy: the copy's areas"

  local before
  before=$(fingerprint "$copy")
  run apply "$real_windows" --arrow violet --dry-run
  expect_status 0 "dry run with a copy"
  expect_in "$out" "^VirtualStore copy '.*' \(.*\): apply would patch it too\.$" "dry run with a copy"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "dry run with a copy: the copy changed"

  run apply "$real_windows" --pack head --arrow violet
  expect_status 0 "apply with a copy"
  expect_in "$out" "^Patched '.*TrovixTest.*': pack head, ARROW violet \(4 writes\)\.$" "apply with a copy"
  [ "$(grep -c '^Patched ' <<<"$out")" -eq 2 ] || fail "apply with a copy: not two files patched: $out"
  local file
  for file in "$real" "$copy"; do
    [ "$(bytes_at "$file" $PACK_OFFSET 4)" = "${PACK_BYTES[head]}" ] || fail "apply with a copy: pack of $file"
    [ "$(bytes_at "$file" $ARROW_OFFSET 8)" = "${ARROW_BYTES[violet]}" ] || fail "apply with a copy: ARROW of $file"
  done

  # A copy the check refuses: the file is patched, the copy is not, and stderr names the copy.
  aa_file "$copy" $GAME_SIZE
  before=$(fingerprint "$copy")
  run apply "$real_windows" --meter yellow
  expect_status 1 "apply with a refused copy"
  expect_in "$err" "does not look like THAW's qb_e.pab.wpc" "apply with a refused copy"
  expect_in "$err" "was patched, but its VirtualStore copy '.*VirtualStore.*' was not: the game, run without administrator rights, still reads the old values\.$" "apply with a refused copy"
  [ "$(bytes_at "$real" $METER_OFFSET 8)" = "${METER_BYTES[yellow]}" ] || fail "apply with a refused copy: the file not patched"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "apply with a refused copy: the copy changed"

  # A file the check refuses: neither is written.
  game_file "$copy"
  aa_file "$real" $GAME_SIZE
  before=$(fingerprint "$copy")
  run apply "$real_windows" --meter violet
  expect_status 1 "apply with a refused file"
  expect_in "$err" "^trovix-cli: the VirtualStore copy '.*' was not patched either\.$" "apply with a refused file"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "apply with a refused file: the copy changed"

  # No copy (or a folder where it would be): the file alone, as always.
  rm "$copy"
  mkdir "$copy"
  game_file "$real"
  run show "$real_windows"
  expect_status 0 "show with a folder for a copy"
  grep -q VirtualStore <<<"$out" && fail "show with a folder for a copy names it: $out"
  run apply "$real_windows" --pack mod
  expect_status 0 "apply without a copy"
  [ "$(grep -c '^Patched ' <<<"$out")" -eq 1 ] || fail "apply without a copy: $out"
}

case $group in
  usage | roundtrip | show | dryrun | failures | unicode | longpath | check | virtualstore | faults | races) "test_$group" ;;
  *) echo "unknown group $group" >&2; exit 2 ;;
esac
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed in group $group"
  exit 1
fi
echo "group $group: all checks passed"
