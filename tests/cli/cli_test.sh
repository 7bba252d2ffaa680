#!/usr/bin/env bash
# Drives the built trovix-cli from outside, as a script or a user would, and checks its exit
# status, its output and the bytes of real files.
#   cli_test.sh GROUP EXE [RUNNER...]
# GROUP: one of groups.txt, which says which run natively only. RUNNER runs EXE (wine64 for the
# Windows build). Prints "FAIL: ..." for every broken check and exits non-zero if there was one.
set -u
group=$1
groups_list="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/groups.txt"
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

# run ARGS...: runs the program (as the user as_user names, if any); sets status, out and err
# (carriage returns dropped).
as_user=()
run() {
  "${as_user[@]}" "${runner[@]}" "$exe" "$@" >out.txt 2>err.txt </dev/null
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
  printf '  pack: unknown (offset %s: AA AA AA AA)\n' $PACK_OFFSET
  printf '  ARROW: unknown (offset %s: AA AA AA AA AA AA AA AA)\n' $ARROW_OFFSET
  printf '  METER: unknown (offset %s: AA AA AA AA AA AA AA AA)\n' $METER_OFFSET
}

# json_usage_checked ARGS PATTERN: stdout (out.txt) is one JSON document for a usage error whose
# message matches PATTERN, as stderr's does.
json_usage_checked() {
  python3 -c 'import json, re, sys
text = open("out.txt", "rb").read()
d = json.loads(text)
ok = (text.count(b"\n") == 1 and d["format"] == "trovix-cli" and d["version"] == 2 and d["exit_status"] == 2
      and d["error"]["reason"] == "usage" and re.search(sys.argv[1], d["error"]["message"]) and d["files"] == [])
sys.exit(0 if ok else 1)' "$2" || fail "'$1': not the JSON document of a usage error: $(cat out.txt)"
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
    if [[ " $args " == *" --json "* ]]; then
      # Asked for JSON, a usage error is one JSON document too, with the same message.
      json_usage_checked "$args" "$pattern"
    else
      [ -z "$out" ] || fail "'$args': a usage error printed to stdout: $out"
    fi
  done <<'EOF'
2||no command given
2|frobnicate f.wpc|unknown command 'frobnicate'
2|--frobnicate|unknown option '--frobnicate'
2|apply|apply needs a FILE
2|apply --pack zoo|apply needs a FILE
2|apply f.wpc|at least one of --pack, --arrow and --meter
2|apply f.wpc --dry-run|at least one of --pack, --arrow and --meter
2|apply f.wpc --pack zo|unknown name 'zo' for --pack \(valid names: normal, mod, zoo, quarn, head\)
2|apply f.wpc --pack=Zoon|unknown name 'Zoon' for --pack
2|apply f.wpc --arrow red|unknown name 'red' for --arrow \(valid names: normal, violet, yellow\)
2|apply f.wpc --meter head|unknown name 'head' for --meter \(valid names: normal, violet, yellow\)
2|apply f.wpc --meter|--meter needs a name
2|apply f.wpc --pack zoo --pack mod|--pack is given more than once
2|apply f.wpc g.wpc --pack zoo --json --pack mod|--pack is given more than once
2|choices f.wpc|choices takes no FILE, not .f\.wpc.
2|choices --quiet|unknown option .--quiet. for choices
2|choices --json --json|--json is given more than once
2|apply --json --pack zoo|apply needs a FILE
2|show --json|show needs a FILE
2|--json|unknown option .--json.
2|apply -q --json f.wpc --arrow violet|--json and --quiet cannot be given together
2|apply f.wpc --colour violet|unknown option '--colour' for apply
2|apply f.wpc --dry-run=yes --pack zoo|--dry-run takes no value
2|apply f.wpc --force=yes --pack zoo|--force takes no value
2|apply f.wpc --json=yes --pack zoo|--json takes no value
2|apply f.wpc --pack zoo --json --quiet|--json and --quiet cannot be given together
2|show f.wpc --quiet --json|--json and --quiet cannot be given together
2|apply f.wpc --pack zoo --writes|--writes goes with --dry-run
2|show f.wpc --writes|unknown option '--writes' for show
2|show f.wpc --dry-run|unknown option '--dry-run' for show
2|-V extra|-V takes nothing after it, not 'extra'
2|apply f.wpc --force|at least one of --pack, --arrow and --meter
2|show f.wpc --force|unknown option '--force' for show
2|apply f.wpc --copy-only=yes --pack zoo|--copy-only takes no value
2|show f.wpc --copy-only|unknown option '--copy-only' for show
2|show|show needs a FILE
2|show f.wpc --pack zoo|unknown option '--pack' for show
2|show f.wpc g.wpc --json --pack zoo|unknown option .--pack. for show
2|frobnicate --json|unknown command .frobnicate. \(commands: apply, show, choices\)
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
    expect_in "$out" "trovix-cli apply \[--pack NAME\] \[--arrow COLOUR\] \[--meter COLOUR\] \[--dry-run\]" "'$args'"
    expect_in "$out" "normal\|mod\|zoo\|quarn\|head" "'$args'"
    expect_in "$out" "^ +\[--writes\] \[--force\] \[--copy-only\] \[--json \| -q\] FILE\.\.\.$" "'$args'"
    expect_in "$out" "^  trovix-cli show \[--json \| -q\] FILE\.\.\.$" "'$args'"
    expect_in "$out" "^  trovix-cli choices \[--json\]$" "'$args'"
    expect_in "$out" "^  --copy-only +patch only FILE's VirtualStore copies \(below\) and leave FILE as it$" "'$args'"
    expect_in "$out" "^  --force +write even into a FILE that fails the check \(never into a copy\)$" "'$args'"
  done
  # The help lists every option and every exit status.
  local option
  for option in --pack --arrow --meter --dry-run --writes --force --json --quiet -q -h --help -V --version; do
    expect_in "$out" "(^|[ ,|])$option([ ,]|$)" "--help lists $option"
  done
  expect_in "$out" "^  0  success" "--help: exit status 0"
  expect_in "$out" "^  1  failure" "--help: exit status 1"
  expect_in "$out" "^  2  usage error$" "--help: exit status 2"
  expect_in "$out" "^  3  the check refused a file" "--help: exit status 3"
  expect_in "$out" "^  4  a file is in use by another program" "--help: exit status 4"
  expect_in "$out" "the first of 1, 4 and 3 that any file has, else 0" "--help: the status of several files"
  for args in --version -V; do
    run "$args"
    expect_status 0 "$args"
    [ "$out" = "trovix-cli 1.0.0.0" ] || fail "$args printed '$out'"
  done
  # Windows' own ways to ask for help; elsewhere "/?" is a name and "-?" no option.
  if [ ${#runner[@]} -gt 0 ]; then
    run --help
    expect_in "$out" "/\? \| -\?" "--help lists /? and -?"
    for args in "/?" "-?" "apply /?" "show f.wpc -?" "apply f.wpc --pack zoo /?"; do
      read -ra argv <<<"$args"
      run "${argv[@]}"
      expect_status 0 "'$args' on Windows"
      expect_in "$out" "^Usage:$" "'$args' on Windows"
    done
  else
    run "/?"
    expect_status 2 "'/?' natively"
    expect_in "$err" "unknown command '/\?'" "'/?' natively"
    run "-?"
    expect_status 2 "'-?' natively"
    expect_in "$err" "unknown option '-\?'" "'-?' natively"
  fi
  [ "$(fingerprint f.wpc)" = "$before" ] || fail "asking for help changed the file"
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
    [ "$err" = "$(aa_findings game.wpc | sed '1s/^/trovix-cli: warning: /'; echo 'Written anyway, as --force asks.')" ] ||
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
zoo|violet|yellow|--pack ZOO --arrow Violet --meter=yELLOW
EOF

  # Applying the same selection again leaves the same file; a different setting replaces all of an area.
  cp original.wpc game.wpc
  run apply game.wpc --force --pack zoo --arrow violet --meter violet
  expect_status 0 "apply --force over 0xAA areas"
  # Now every area holds a known setting: the file is recognised, and no --force is needed.
  run apply game.wpc --pack head --arrow yellow --meter normal
  expect_status 0 "apply over earlier settings"
  [ -z "$err" ] || fail "apply over earlier settings wrote to stderr: $err"
  run apply game.wpc --pack head --arrow yellow --meter normal
  expect_status 0 "apply the same selection again"
  cp original.wpc expected.wpc
  put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[head]}"
  put_bytes expected.wpc $ARROW_OFFSET "${ARROW_BYTES[yellow]}"
  put_bytes expected.wpc $METER_OFFSET "${METER_BYTES[normal]}"
  cmp -s game.wpc expected.wpc || fail "re-applying over earlier settings: $(cmp game.wpc expected.wpc)"
}

test_show() {
  # A file too short for any area, and one that ends inside the METER area.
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

  # Bytes that are no setting: all 0xAA, an area one byte off violet, a pack value with its bytes reversed.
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

  # The ARROW and METER "normal" bytes differ; each area is named by its own table.
  put_bytes odd.wpc $ARROW_OFFSET "${METER_BYTES[normal]}"
  put_bytes odd.wpc $METER_OFFSET "${ARROW_BYTES[normal]}"
  run show odd.wpc
  expect_in "$out" "^ARROW: +unknown " "METER's normal bytes in the ARROW area"
  expect_in "$out" "^METER: +unknown " "ARROW's normal bytes in the METER area"

  run show missing.wpc
  expect_status 1 "show on a missing file"
  expect_in "$err" "^trovix-cli: cannot read 'missing.wpc': No such file or directory" "show on a missing file"
  [ ! -e missing.wpc ] || fail "show created a missing file"
  mkdir folder.wpc
  run show folder.wpc
  expect_status 1 "show on a folder"
  expect_in "$err" "^trovix-cli: cannot read 'folder.wpc': it is a folder, not a file\. The path names a folder; give the file inside it\.$" "show on a folder"

  aa_file one.wpc 1
  run show one.wpc
  expect_in "$out" "^'one.wpc': 1 byte$" "show on a 1-byte file"
  expect_in "$out" "^pack: +too short \(the file has 1 byte and ends" "show on a 1-byte file"

  if [ ${#runner[@]} -eq 0 ]; then
    run show one.wpc/
    expect_status 1 "show on a file with a trailing slash"
    expect_in "$err" "^trovix-cli: cannot read 'one.wpc/': Not a directory\. Check the path: a part of it that should be a folder is a file \(a '/' after the file's name\?\)\.$" "show on a file with a trailing slash"
  else
    # A drive on its own names the drive's current folder.
    run show Z:
    expect_status 1 "show Z:"
    expect_in "$err" "^trovix-cli: cannot read 'Z:': it is a folder, not a file\. The path names a folder; give the file inside it\.$" "show Z:"
  fi
  special_files_refused
}

# special_files_refused: a path that is no regular file (natively a FIFO with no writer and two
# character devices, on Windows NUL) is named in one wording by show, the dry run and apply, each
# in its own sentence, refused with exit status 1 and never waited on.
special_files_refused() {
  local specials
  if [ ${#runner[@]} -eq 0 ]; then
    mkfifo pipe.wpc
    specials='pipe.wpc|a pipe \(FIFO\)
/dev/null|a character device
/dev/zero|a character device'
  else
    specials='NUL|a character device'
  fi
  local args stream before between after path what text
  # arguments (FILE: the path) | output | before the wording | between it and the advice | after
  while IFS='|' read -r args stream before between after; do
    while IFS='|' read -r path what; do
      read -ra argv <<<"${args/FILE/$path}"
      timeout 20 "${runner[@]}" "$exe" "${argv[@]}" >out.txt 2>err.txt </dev/null
      status=$?
      text=$(tr -d '\r' <"$stream.txt")
      expect_status 1 "${args/FILE/$path}"
      expect_in "$text" "^${before//@/$path}it is $what, not a file\. ${between}Give the path of the game's file\.${after}$" "${args/FILE/$path}"
    done <<<"$specials"
  done <<'EOF'
show FILE|err|trovix-cli: cannot read '@': ||
apply FILE --pack zoo --dry-run|out|Dry run for '@': cannot read it: || apply would fail\.
apply FILE --pack zoo|err|trovix-cli: cannot patch '@': |Nothing was written\. |
EOF
}

test_dryrun() {
  aa_file game.wpc $GAME_SIZE
  local before
  before=$(fingerprint game.wpc)
  sleep 0.01  # a write now would show in the modification time
  # The start-up selection over 0xAA areas: each area's bytes now -> after, with what they mean.
  run apply game.wpc --dry-run --pack normal --arrow normal --meter normal
  expect_status 3 "--dry-run over a file apply refuses"
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run changed the file"
  [ "$out" = "Dry run for 'game.wpc', $GAME_SIZE bytes: nothing is written.
  pack:   unknown (offset $PACK_OFFSET: AA AA AA AA) -> normal ($(spaced "${PACK_BYTES[normal]}"))
  ARROW:  unknown (offset $ARROW_OFFSET: AA AA AA AA AA AA AA AA) -> normal ($(spaced "${ARROW_BYTES[normal]}"))
  METER:  unknown (offset $METER_OFFSET: AA AA AA AA AA AA AA AA) -> normal ($(spaced "${METER_BYTES[normal]}"))
'game.wpc' does not look like THAW's qb_e.pab.wpc: apply would refuse it (--force writes anyway)." ] ||
    fail "--dry-run's report: $out"
  grep -q "^Writes" <<<"$out" && fail "--dry-run lists the writes unasked: $out"

  # The writes on request: one numbering from 1, offsets from 0.
  run apply game.wpc --dry-run --writes --force --pack normal --arrow normal --meter normal
  expect_status 0 "--dry-run --writes --force"
  expect_in "$out" "^'game.wpc' does not look like THAW's qb_e.pab.wpc; with --force apply would write it anyway\.$" "--dry-run --force"
  expect_in "$out" "^  write  area   offset   bytes$" "--dry-run --writes"
  # number | area | 0-based offset | bytes: the start-up selection's plan.
  while IFS='|' read -r n area offset bytes; do
    expect_in "$out" "^ +$n +$area +$offset +$bytes$" "--dry-run --writes row $n"
  done <<'EOF'
1|pack|2613932|0E 9C 8D 86
2|ARROW|1397588|3C 00 00 00
3|ARROW|1397589|00 00 00 00
4|ARROW|1397592|80 00 00 00
5|METER|1397540|08 00 00 00
6|METER|1397541|00 00 00 00
7|METER|1397544|80 00 00 00
EOF
  [ "$(grep -Ec '^ +[0-9]+ +(pack|ARROW|METER) ' <<<"$out")" -eq 7 ] || fail "--dry-run --writes: not exactly 7 rows: $out"
  [ "$(fingerprint game.wpc)" = "$before" ] || fail "--dry-run --force changed the file"

  # A game file: a changed area, one asked for and already so, one left alone.
  game_file real.wpc
  put_bytes real.wpc $METER_OFFSET "${METER_BYTES[yellow]}"
  run apply real.wpc --dry-run --pack zoo --meter YELLOW
  expect_status 0 "--dry-run on a game file"
  expect_in "$out" "^  pack:   normal \(offset $PACK_OFFSET: 0E 9C 8D 86\) -> zoo \(9E F4 8C 62\)$" "--dry-run on a game file"
  expect_in "$out" "^  ARROW:  normal \(offset $ARROW_OFFSET: 3C 00 00 00 80 00 00 00\), left as it is$" "--dry-run on a game file"
  expect_in "$out" "^  METER:  yellow \(offset $METER_OFFSET: 17 6B 00 00 80 00 00 00\), unchanged$" "--dry-run on a game file"
  expect_in "$out" "^Every area holds a known value: apply would write the file\.$" "--dry-run on a game file"

  # A short file: the growth is said, in the dry run as in apply's refusal, --force warning and report.
  aa_file short.wpc 16
  run apply short.wpc --dry-run --meter yellow
  expect_status 3 "--dry-run on a 16-byte file"
  expect_in "$out" "^  METER:  too short \(the file has 16 bytes and ends before offset $METER_OFFSET\) -> yellow \(17 6B 00 00 80 00 00 00\)$" "--dry-run on a short file"
  expect_in "$out" "^The file has 16 bytes: writing would lengthen it to $((METER_OFFSET + 8)) bytes, with zeros up to the areas\.$" "--dry-run on a short file"
  run apply short.wpc --pack head --dry-run
  expect_in "$out" "^The file has 16 bytes: writing would lengthen it to 2613936 bytes" "--dry-run --pack on a short file"
  expect_in "$out" "^  ARROW:  too short \(the file has 16 bytes and ends before offset $ARROW_OFFSET\) -> unknown \(00 00 00 00 00 00 00 00\)$" "--dry-run --pack on a short file"
  run apply short.wpc --pack head
  expect_status 3 "apply on a short file"
  expect_in "$err" "^The file has 16 bytes: writing would lengthen it to 2613936 bytes, with zeros up to the areas\.$" "apply's refusal of a short file"
  [ "$(stat -c %s short.wpc)" -eq 16 ] || fail "a refused apply changed the length"
  run apply short.wpc --pack head --force
  expect_status 0 "apply --force on a short file"
  expect_in "$err" "^Written anyway, as --force asks\.$" "apply --force on a short file"
  [ "$out" = "Patched 'short.wpc': pack head (1 write). It had 16 bytes and now has 2613936 bytes." ] ||
    fail "apply --force on a short file reports: $out"
  [ "$(stat -c %s short.wpc)" -eq 2613936 ] || fail "apply --force on a short file: $(stat -c %s short.wpc) bytes"

  # Output that cannot be written is a failure, said on stderr.
  local args
  for args in "apply real.wpc --dry-run --pack zoo" "apply real.wpc --dry-run --pack zoo --json" "show game.wpc" "show game.wpc --json" "--help" "--version"; do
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

  # One byte is "1 byte", in the dry run and in apply's refusal alike.
  aa_file one.wpc 1
  run apply one.wpc --dry-run --pack zoo
  expect_in "$out" "^Dry run for 'one.wpc', 1 byte: nothing is written\.$" "--dry-run on a 1-byte file"
  run apply one.wpc --pack zoo
  expect_status 3 "apply on a 1-byte file"
  expect_in "$err" "^  pack: too short \(the file has 1 byte and ends before offset $PACK_OFFSET\)$" "apply on a 1-byte file"
  expect_in "$err" "^The file has 1 byte: writing would lengthen it" "apply on a 1-byte file"
  [[ "$err$out" != *"1 bytes"* ]] || fail "a 1-byte file is called '1 bytes': $err$out"

  run apply absent.wpc --pack zoo --dry-run
  expect_status 1 "--dry-run on a missing file"
  expect_in "$out" "^Dry run for 'absent.wpc': cannot read it: No such file or directory\. apply would fail\.$" "--dry-run on a missing file"
  [ ! -e absent.wpc ] || fail "--dry-run created the file"
}

# run_closing CLOSED ARGS...: runs the program with the standard descriptors in CLOSED ("0", "1",
# "2" or "012") closed, the others as run gives them; sets status, out and err.
run_closing() {
  local closed=$1
  shift
  : >out.txt
  : >err.txt
  case $closed in
    0) "${runner[@]}" "$exe" "$@" <&- >out.txt 2>err.txt ;;
    1) "${runner[@]}" "$exe" "$@" >&- 2>err.txt </dev/null ;;
    2) "${runner[@]}" "$exe" "$@" 2>&- >out.txt </dev/null ;;
    012) "${runner[@]}" "$exe" "$@" <&- >&- 2>&- ;;
  esac
  status=$?
  out=$(tr -d '\r' <out.txt)
  err=$(tr -d '\r' <err.txt)
}

# without_reader ARGS...: runs the program with stdout a pipe whose reading end is already closed
# and SIGPIPE at its default; sets status (128 + the signal that ended it, as a shell says) and err.
without_reader() {
  python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
status = subprocess.call(sys.argv[1:], stdout=w, stdin=subprocess.DEVNULL, stderr=open("err.txt", "wb"))
sys.exit(128 - status if status < 0 else status)' \
    "${runner[@]}" "$exe" "$@"
  status=$?
  err=$(tr -d '\r' <err.txt)
}

test_outputs() {
  # With a standard descriptor closed, the program's open of the file would get its number, and
  # text meant for that output would land in the file. Each closed alone and all three together,
  # over every command that opens the file: the file's bytes are compared whole.
  # file (game or aa) | arguments after FILE | exit status | file after (same, or the pack written)
  local closed kind args want after
  for closed in 0 1 2 012; do
    while IFS='|' read -r kind args want after; do
      if [ "$kind" = game ]; then game_file c.wpc; else aa_file c.wpc $GAME_SIZE; fi
      cp c.wpc expected.wpc
      [ "$after" = same ] || put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[$after]}"
      read -ra argv <<<"$args"
      local what="fd $closed closed: ${argv[0]} $kind ${argv[*]:1}"
      run_closing "$closed" "${argv[0]}" c.wpc "${argv[@]:1}"
      expect_status "$want" "$what"
      cmp -s c.wpc expected.wpc || fail "$what: the file is not as expected: $(cmp c.wpc expected.wpc 2>&1 | head -n 1)"
      # An output left open still gets its text.
      if [ "$closed" = 1 ] && [ "$want" -ne 0 ] && [[ "$args" != *--dry-run* ]]; then expect_in "$err" "^trovix-cli: " "$what"; fi
      if [ "$closed" = 2 ] && [ "$after" != same ]; then expect_in "$out" "^Patched 'c.wpc'" "$what"; fi
    done <<'EOF'
game|apply --pack zoo|0|zoo
aa|apply --pack zoo|3|same
aa|apply --pack zoo --force|0|zoo
game|show|0|same
aa|show|0|same
aa|apply --pack zoo --dry-run|3|same
EOF
  done

  # A closed pipe on stdout: SIGPIPE never ends the program. After the save, stderr says that the
  # file was patched and what it holds, then that the report could not be written; before any
  # write it is a plain output failure.
  game_file p.wpc
  cp p.wpc expected.wpc
  put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[head]}"
  without_reader apply p.wpc --pack head
  expect_status 1 "apply into a closed pipe"
  [ "$(head -n 1 <<<"$err")" = "trovix-cli: 'p.wpc' was patched and now holds pack head (1 write made), but the report of it could not be written to the output." ] ||
    fail "apply into a closed pipe: the first line does not say the file was patched: $err"
  expect_in "$(tail -n 1 <<<"$err")" "^trovix-cli: cannot write the output: " "apply into a closed pipe"
  cmp -s p.wpc expected.wpc || fail "apply into a closed pipe: the file is not patched as asked"
  local command
  for command in "show p.wpc" "apply p.wpc --pack zoo --dry-run" "--help"; do
    read -ra argv <<<"$command"
    without_reader "${argv[@]}"
    expect_status 1 "$command into a closed pipe"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$command into a closed pipe: more than one line on stderr: $err"
    expect_in "$err" "^trovix-cli: cannot write the output: " "$command into a closed pipe"
  done
  cmp -s p.wpc expected.wpc || fail "show or --dry-run into a closed pipe changed the file"

  # stdout and stderr one full pipe nobody reads: the apply blocks on its output with the file
  # closed (no lock held meanwhile, another apply not refused), and the file ends whole.
  aa_file full.wpc $GAME_SIZE
  cp full.wpc expected.wpc
  put_bytes expected.wpc $PACK_OFFSET "${PACK_BYTES[quarn]}"
  put_bytes expected.wpc $ARROW_OFFSET "${ARROW_BYTES[violet]}"
  put_bytes expected.wpc $METER_OFFSET "${METER_BYTES[yellow]}"
  python3 "$(dirname "$groups_list")/full_pipe_check.py" "$exe" full.wpc --force --pack quarn --arrow violet ||
    fail "an apply blocked on a full pipe (above)"
  cmp -s full.wpc expected.wpc || fail "an apply blocked on a full pipe: the file is not whole as asked"
}

# agrees WHAT ARGS...: `apply ARGS --dry-run` exits as `apply ARGS` then does; leaves apply's
# status, out and err.
agrees() {
  local what=$1 dry
  shift
  run apply "$@" --dry-run
  dry=$status
  run apply "$@"
  [ "$dry" -eq "$status" ] || fail "$what: --dry-run exits $dry, apply $status"
}

test_failures() {
  agrees "apply on a missing file" missing.wpc --pack zoo
  expect_status 1 "apply on a missing file"
  expect_in "$err" "^trovix-cli: cannot patch 'missing.wpc': no such file" "apply on a missing file"
  [ ! -e missing.wpc ] || fail "apply created a missing file"

  mkdir folder.wpc
  agrees "apply on a folder" folder.wpc --pack zoo
  expect_status 1 "apply on a folder"
  expect_in "$err" "^trovix-cli: cannot patch 'folder.wpc': it is a folder, not a file\. Nothing was written\. The path names a folder; give the file inside it\.$" "apply on a folder"
  agrees "apply --force on a folder" folder.wpc --pack zoo --force
  expect_status 1 "apply --force on a folder"
  expect_in "$err" "^trovix-cli: cannot patch 'folder.wpc': it is a folder, not a file\. Nothing was written\. The path names a folder; give the file inside it\.$" "apply --force on a folder"

  # A read-only file is refused and keeps its bytes. Root writes anything natively, so the
  # native run drops to nobody for it.
  game_file ro.wpc
  chmod 444 ro.wpc
  local before as=()
  before=$(fingerprint ro.wpc)
  [ ${#runner[@]} -eq 0 ] && [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  as_user=("${as[@]}")
  agrees "apply on a read-only file" ro.wpc --pack zoo
  as_user=()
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
  expect_in "$err" "^trovix-cli: cannot write to 'small.wpc' at offset $PACK_OFFSET \(write 1 of 4\): .+\. 0 of 4 writes made; the file keeps its original length\." "apply beyond the file-size limit"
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
  expect_in "$err" "^trovix-cli: cannot write to 'limited.wpc' at offset $ARROW_OFFSET \(write 1 of 6\): .+\. 0 of 6 writes made; the file keeps its original length\. Areas: ARROW untouched, METER untouched\." "apply under a file-size limit"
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
  expect_in "$err" "\(write 1 of 4\): .+\. 0 of 4 writes made; the file keeps its original length\. Areas: pack untouched, METER untouched\." "apply with the pack beyond a file-size limit"
  cmp -s capped.wpc capped.orig || fail "the pack beyond the limit: the file changed"

  # A path with a trailing slash after a file's name.
  aa_file plain.wpc 64
  agrees "apply on 'plain.wpc/'" plain.wpc/ --pack zoo
  expect_status 1 "apply on 'plain.wpc/'"
  # (The one open, for the check and the write, is what meets it.)
  expect_in "$err" "^trovix-cli: cannot open 'plain.wpc/' for writing: .+\. Nothing was written\." "apply on 'plain.wpc/'"
  [[ "$err" != *"no such file"* && "$err" != *"folder does not exist"* ]] || fail "apply on 'plain.wpc/' says the file is missing: $err"
  [ "$(cksum <plain.wpc)" = "$(aa_bytes 64 | cksum)" ] || fail "apply on 'plain.wpc/' changed the file"

  # A name holding terminal escapes is shown escaped.
  agrees "apply on a missing name with escapes" $'\e]0;owned\a\e[31m.wpc' --pack zoo
  expect_status 1 "apply on a missing name with escapes"
  # (Windows refuses such a name as invalid, at the check before the write; natively the file is
  # missing.)
  expect_in "$err" "^trovix-cli: cannot (patch|open) '\\\\x1B\]0;owned\\\\x07\\\\x1B\[31m\.wpc'(: no such file| for writing)" "apply on a name with escapes"
  [[ "$err" != *$'\e'* ]] || fail "a file name's escapes reached the terminal"

  if [ ${#runner[@]} -eq 0 ]; then
    run apply plain.wpc/ --pack zoo
    expect_in "$err" "Nothing was written\. Check the path: a part of it that should be a folder is a file \(a '/' after the file's name\?\)\.$" "apply on 'plain.wpc/'"

    # Advice by cause: a file nobody may read or write is a matter of permissions, not of a
    # read-only flag.
    aa_file locked.wpc 64
    chmod 000 locked.wpc
    local as=()
    [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    as_user=("${as[@]}")
    agrees "apply on a mode 000 file" locked.wpc --pack zoo
    as_user=()
    expect_status 1 "apply on a mode 000 file"
    if [ ${#as[@]} -gt 0 ]; then
      expect_in "$err" "^trovix-cli: cannot open 'locked.wpc' for writing: Permission denied\. Nothing was written\. The file belongs to another user and your permissions do not allow writing it" "apply on another user's mode 000 file"
    else
      expect_in "$err" "^trovix-cli: cannot open 'locked.wpc' for writing: Permission denied\. Nothing was written\. Your permissions do not allow writing the file" "apply on a mode 000 file"
    fi
    [[ "$err" != *"read-only"* ]] || fail "a mode 000 file is called read-only: $err"
    chmod 644 locked.wpc

    # A file behind a folder this user may not enter: the advice names the folder and the
    # permission it lacks (root enters any folder, so the native run drops to nobody for it).
    mkdir -p closed/inner
    game_file closed/inner/qb_e.pab.wpc
    if [ ${#as[@]} -gt 0 ]; then chmod 700 closed; else chmod 600 closed; fi
    as_user=("${as[@]}")
    agrees "apply behind a closed folder" closed/inner/qb_e.pab.wpc --pack zoo
    expect_status 1 "apply behind a closed folder"
    expect_in "$err" "^trovix-cli: cannot open 'closed/inner/qb_e.pab.wpc' for writing: Permission denied\. Nothing was written\. The folder 'closed' may not be entered: it lacks search permission \(x\) for you\." "apply behind a closed folder"
    [[ "$err" != *"chmod u+rw"* ]] || fail "behind a closed folder, the advice is about the file: $err"
    run show closed/inner/qb_e.pab.wpc
    expect_status 1 "show behind a closed folder"
    expect_in "$err" "^trovix-cli: cannot read 'closed/inner/qb_e.pab.wpc': Permission denied \(the folder 'closed' may not be entered: it lacks search permission, x, for you\)\.$" "show behind a closed folder"
    as_user=()
    chmod 755 closed
    [ "$(bytes_at closed/inner/qb_e.pab.wpc $PACK_OFFSET 4)" = "${PACK_BYTES[normal]}" ] || fail "behind a closed folder: the file changed"

    # An immutable or append-only file refuses even root: the advice says so (where the file
    # system here has these flags, and the test may set them).
    local flag
    for flag in i a; do
      aa_file "flag_$flag.wpc" 64
      if chattr "+$flag" "flag_$flag.wpc" 2>/dev/null; then
        agrees "apply on a chattr +$flag file" "flag_$flag.wpc" --force --pack zoo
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
    # A file used as a folder, Windows' way: named as such, not as a missing folder nor as an
    # invalid name, whether a name follows the file's or only a '\'.
    local command path
    for command in apply show; do
      for path in 'plain.wpc\x' 'plain.wpc\'; do
        if [ $command = apply ]; then run apply "$path" --pack zoo; else run show "$path"; fi
        expect_status 1 "$command '$path'"
        expect_in "$err" "\. Check the path: a part of it that should be a folder is a file \(a '\\\\' after the file's name\?\)\.$" "$command '$path'"
        [[ "$err" != *"folder does not exist"* ]] || fail "$command '$path' says the folder does not exist: $err"
      done
    done
    [ "$(cksum <plain.wpc)" = "$(aa_bytes 64 | cksum)" ] || fail "apply on 'plain.wpc\' changed the file"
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
  local short_16="too short (the file has 16 bytes and ends before offset"
  while IFS='|' read -r name size puts expected; do
    [ -n "$name" ] || continue
    if [ "$size" = game ]; then game_file f.wpc; else aa_file f.wpc "$size"; fi
    local put
    for put in $puts; do put_bytes f.wpc "${put%%=*}" "${put#*=}"; done
    cp f.wpc original.wpc
    local before growth=""
    before=$(fingerprint f.wpc)
    # A short file grows to the pack's end, and every message says so.
    [ "$size" = game ] || growth="The file has $size bytes: writing @ it to 2613936 bytes, with zeros up to the areas."

    # The dry run exits as apply then does.
    run apply f.wpc --pack zoo --arrow yellow --meter violet --dry-run
    local dry_status=$status
    [ "$(fingerprint f.wpc)" = "$before" ] || fail "$name: --dry-run changed the file"
    run apply f.wpc --pack zoo --arrow yellow --meter violet
    [ "$dry_status" -eq "$status" ] || fail "$name: --dry-run exits $dry_status, apply $status"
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
    expect_status 3 "$name: apply"
    [ "$(fingerprint f.wpc)" = "$before" ] || fail "$name: a refused apply changed the file"
    [ -z "$out" ] || fail "$name: a refused apply printed to stdout: $out"
    [ "$err" = "trovix-cli: 'f.wpc' does not look like THAW's qb_e.pab.wpc:
$lines${growth:+
${growth/@/would lengthen}}
Nothing was written: writing into a file that is not the game's could damage it. If it really is the game's file, --force writes anyway." ] ||
      fail "$name: apply's refusal: $err"

    run apply f.wpc --dry-run --pack zoo
    expect_status 3 "$name: --dry-run"
    expect_in "$out" "^'f.wpc' does not look like THAW's qb_e.pab.wpc: apply would refuse it" "$name: --dry-run"
    run apply f.wpc --dry-run --force --pack zoo --arrow yellow --meter violet
    expect_status 0 "$name: --dry-run --force"
    [ -z "$growth" ] || expect_in "$out" "^${growth/@/would lengthen}$" "$name: --dry-run --force"
    [ "$(fingerprint f.wpc)" = "$before" ] || fail "$name: --dry-run changed the file"

    run apply f.wpc --pack zoo --arrow yellow --meter violet --force
    expect_status 0 "$name: apply --force"
    # Said once the file is closed: the growth is in the report on stdout.
    [ "$err" = "trovix-cli: warning: 'f.wpc' does not look like THAW's qb_e.pab.wpc:
$lines
Written anyway, as --force asks." ] || fail "$name: apply --force's warning: $err"
    if [ -z "$growth" ]; then
      [ "$out" = "Patched 'f.wpc': pack zoo, ARROW yellow, METER violet (7 writes)." ] || fail "$name: apply --force: $out"
    else
      [ "$out" = "Patched 'f.wpc': pack zoo, ARROW yellow, METER violet (7 writes). It had $size bytes and now has 2613936 bytes." ] ||
        fail "$name: apply --force: $out"
    fi
    cmp -s f.wpc expected.wpc || fail "$name: apply --force wrote the wrong bytes: $(cmp f.wpc expected.wpc 2>&1)"
    # Every area now holds a known setting: the forced file is recognised.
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
pack-byte-off|game|$P=0E9C8D87|  pack: unknown (offset $P: 0E 9C 8D 87)
arrow-byte-off|game|$((A + 4))=81|  ARROW: unknown (offset $A: 3C 00 00 00 81 00 00 00)
meter-byte-off|game|$((M + 7))=01|  METER: unknown (offset $M: 08 00 00 00 80 00 00 01)
normal-areas-swapped|game|$A=${METER_BYTES[normal]} $M=${ARROW_BYTES[normal]}|  ARROW: unknown (offset $A: 08 00 00 00 80 00 00 00);  METER: unknown (offset $M: 3C 00 00 00 80 00 00 00)
mixed|game|$P=${PACK_BYTES[zoo]} $A=AAAAAAAAAAAAAAAA $M=${METER_BYTES[yellow]}|  ARROW: unknown (offset $A: AA AA AA AA AA AA AA AA)
empty|0||  pack: too short (the file has 0 bytes and ends before offset $P);  ARROW: too short (the file has 0 bytes and ends before offset $A);  METER: too short (the file has 0 bytes and ends before offset $M)
sixteen-bytes|16||  pack: $short_16 $P);  ARROW: $short_16 $A);  METER: $short_16 $M)
ends-inside-meter|$((M + 5))|$M=0800000080|  pack: too short (the file has $((M + 5)) bytes and ends before offset $P);  ARROW: too short (the file has $((M + 5)) bytes and ends before offset $A);  METER: too short (offset $M: only 5 of 8 bytes: 08 00 00 00 80)
ends-inside-arrow|$((A + 3))|$M=${METER_BYTES[normal]} $A=3C0000|  pack: too short (the file has $((A + 3)) bytes and ends before offset $P);  ARROW: too short (offset $A: only 3 of 8 bytes: 3C 00 00)
ends-inside-pack|$((P + 2))|$M=${METER_BYTES[normal]} $A=${ARROW_BYTES[normal]} $P=0E9C|  pack: too short (offset $P: only 2 of 4 bytes: 0E 9C)
EOF
}

# json_checked REPORT MODE FILE...: the report read back by Python's JSON parser and checked
# against the files' bytes (tests/cli/json_check.py).
json_checked() {
  local result
  result=$(python3 "$(dirname "${BASH_SOURCE[0]}")/json_check.py" "$@" 2>&1) ||
    fail "the JSON report $1 ($2): ${result:-python3 failed}"
}

# json_field REPORT EXPRESSION: values of the report as Python's json module reads it (d is the
# document), printed with spaces between them.
json_field() {
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
value = eval(sys.argv[2])
print(*(value if isinstance(value, tuple) else (value,)))' "$1" "$2"
}

test_json() {
  game_file g.wpc
  put_bytes g.wpc $ARROW_OFFSET AAAAAAAAAAAAAAAA
  local before
  before=$(fingerprint g.wpc)
  run show g.wpc --json
  expect_status 0 "show --json"
  [ -z "$err" ] || fail "show --json wrote to stderr: $err"
  cp out.txt show.json
  json_checked show.json now g.wpc
  [ "$(json_field show.json 'd["command"], d["files"][0]["outcome"], d["files"][0]["path"]')" = "show read g.wpc" ] ||
    fail "show --json: $(cat show.json)"

  # The dry run: the bytes now, and the forecast that apply then makes true.
  cp g.wpc before.wpc
  run apply g.wpc --dry-run --json --force --pack mod --arrow yellow
  expect_status 0 "--dry-run --json --force"
  cp out.txt dry.json
  [ "$(fingerprint g.wpc)" = "$before" ] || fail "--dry-run --json changed the file"
  json_checked dry.json now g.wpc
  [ "$(json_field dry.json 'd["dry_run"], d["files"][0]["outcome"], [w["written"] for w in d["files"][0]["writes"]]')" = \
    "True would-write [0, 0, 0, 0]" ] || fail "--dry-run --json: $(cat dry.json)"
  run apply g.wpc --json --force --pack mod --arrow yellow
  expect_status 0 "apply --json --force"
  expect_in "$err" "^trovix-cli: warning: 'g.wpc' does not look like THAW's qb_e.pab.wpc:$" "apply --json --force: the warning stays on stderr"
  cp out.txt apply.json
  json_checked apply.json now before.wpc
  json_checked apply.json after g.wpc
  json_checked dry.json after g.wpc
  [ "$(json_field apply.json 'd["exit_status"], d["files"][0]["outcome"], d["choices"], [(w["offset"], w["bytes"], w["written"]) for w in d["files"][0]["writes"]]')" = \
    "0 patched {'pack': 'mod', 'ARROW': 'yellow', 'METER': None} [($PACK_OFFSET, '${PACK_BYTES[mod],,}', 4), ($ARROW_OFFSET, '17000000', 4), ($((ARROW_OFFSET + 1)), '6b000000', 4), ($((ARROW_OFFSET + 4)), '80000000', 4)]" ] ||
    fail "apply --json: $(cat apply.json)"

  # A refusal, and files that cannot be read: errors on stderr, and the JSON says what happened.
  aa_file odd.wpc $GAME_SIZE
  run apply odd.wpc --json --pack zoo
  expect_status 3 "apply --json, refused"
  expect_in "$err" "^trovix-cli: 'odd.wpc' does not look like THAW's qb_e.pab.wpc:$" "apply --json, refused"
  cp out.txt refused.json
  json_checked refused.json now odd.wpc
  [ "$(json_field refused.json 'd["exit_status"], d["files"][0]["outcome"], d["files"][0]["recognised"], d["files"][0]["writes"][0]["written"], d["files"][0]["error"]')" = \
    "3 refused False 0 None" ] || fail "apply --json, refused: $(cat refused.json)"
  local command
  for command in "show absent.wpc" "apply absent.wpc --pack zoo" "apply absent.wpc --pack zoo --dry-run"; do
    read -ra argv <<<"$command --json"
    run "${argv[@]}"
    expect_status 1 "$command --json"
    cp out.txt absent.json
    [ "$(json_field absent.json 'd["exit_status"], d["files"][0]["length"], d["files"][0]["areas"], d["files"][0]["error"]["reason"]')" = \
      "1 None [] file-missing" ] || fail "$command --json: $(cat absent.json)"
    case $command in
      show*) expect_in "$err" "^trovix-cli: cannot read 'absent.wpc': No such file or directory\.$" "$command --json" ;;
      *--dry-run) [ -z "$err" ] || fail "$command --json wrote to stderr: $err" ;;
      *) expect_in "$err" "^trovix-cli: cannot patch 'absent.wpc': no such file" "$command --json" ;;
    esac
  done

  # A short file: the growth in numbers.
  aa_file short.wpc 16
  run apply short.wpc --json --force --meter violet
  cp out.txt short.json
  json_checked short.json after short.wpc
  [ "$(json_field short.json 'd["files"][0]["length"], d["files"][0]["length_after"]')" = "16 $((METER_OFFSET + 8))" ] ||
    fail "apply --json on a short file: $(cat short.json)"

  # Names that are no UTF-8, or hold control characters, Polish letters or characters beyond
  # U+FFFF: plain ASCII JSON (what a console's code page passes intact), and the exact name back.
  # (Windows takes no control character, '"' or '\\' in a name, nor bytes that are no UTF-8.)
  local name names=("zażółć 'cytat' 日本.wpc" "Żółta łódź 😀 𝄞.wpc")
  [ ${#runner[@]} -gt 0 ] || names+=($'\xff\xfe.wpc' $'esc\e[2J\x7f\xc2\x85.wpc' 'zażółć "cytat" \ ukośnik.wpc')
  for name in "${names[@]}"; do
    game_file "$name"
    run show "$name" --json
    expect_status 0 "show --json on a name"
    [[ "$out" != *$'\e'* && "$out" != *$'\x7f'* ]] || fail "show --json printed a control character raw"
    python3 -c 'import json, os, sys
text = open("out.txt", "rb").read()
d = json.loads(text)
sys.exit(any(b >= 0x80 for b in text) or os.fsencode(d["files"][0]["path"]) != os.fsencode(sys.argv[1])
         or not d["files"][0]["opened"].endswith(d["files"][0]["path"]))' "$name" ||
      fail "show --json does not give the name back: $(cat out.txt)"
  done

  # --quiet: nothing on success; errors still on stderr.
  game_file q.wpc
  local args
  for args in "show q.wpc --quiet" "apply q.wpc --quiet --pack zoo" "apply q.wpc --quiet --dry-run --arrow violet" \
              "apply odd.wpc --quiet --force --meter yellow"; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    expect_status 0 "$args"
    [ -z "$out$err" ] || fail "$args printed: $out$err"
  done
  [ "$(bytes_at q.wpc $PACK_OFFSET 4)" = "${PACK_BYTES[zoo]}" ] || fail "apply --quiet did not patch the file"
  [ "$(bytes_at odd.wpc $METER_OFFSET 8)" = "${METER_BYTES[yellow]}" ] || fail "apply --quiet --force did not patch the file"
  aa_file odd.wpc $GAME_SIZE
  run apply odd.wpc --quiet --pack zoo
  expect_status 3 "apply --quiet, refused"
  [ -z "$out" ] || fail "apply --quiet, refused, printed to stdout: $out"
  expect_in "$err" "does not look like THAW's qb_e.pab.wpc" "apply --quiet, refused"
  run apply odd.wpc --quiet --dry-run --pack zoo
  expect_status 3 "--dry-run --quiet, would refuse"
  [ -z "$out" ] || fail "--dry-run --quiet printed to stdout: $out"
  expect_in "$err" "apply would refuse it" "--dry-run --quiet, would refuse"
  run show absent.wpc --quiet
  expect_status 1 "show --quiet on a missing file"
  expect_in "$err" "^trovix-cli: cannot read 'absent.wpc'" "show --quiet on a missing file"

  # A save whose JSON report cannot be written still says on stderr that the file was patched.
  game_file full.wpc
  "${runner[@]}" "$exe" apply full.wpc --json --pack head >/dev/full 2>err.txt </dev/null
  status=$?
  err=$(tr -d '\r' <err.txt)
  expect_status 1 "apply --json >/dev/full"
  expect_in "$err" "^trovix-cli: 'full.wpc' was patched and now holds pack head \(1 write made\)" "apply --json >/dev/full"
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
close:1:5|0|1|0|^trovix-cli: closing 't.wpc' failed: Input/output error\. 7 of 7 writes made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched
close:1:28|1397560|1|1397560|^trovix-cli: closing 't.wpc' failed: No space left on device\. 7 of 7 writes made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER written
close:1:4|0|1|0|^trovix-cli: closing 't.wpc' failed: Interrupted system call\. 7 of 7 writes made; the file keeps its original length
close:1:5|2700000|1|2700000|^trovix-cli: closing 't.wpc' failed: Input/output error\. 7 of 7 writes made; the file keeps its original length\. Areas: pack written, ARROW written, METER written \(what is written may not have reached the disk\)\.$
close:1:5,ftruncate:1:5|0|1|2613936|the file could not be cut back to its original length of 0 bytes
pwrite:3:5|2700000|1|2700000|^trovix-cli: cannot write to 't.wpc' at offset 1397589 \(write 3 of 7\): Input/output error\. 2 of 7 writes made; the file keeps its original length\. Areas: pack written, ARROW partly written, METER untouched\.$
pwrite:1:28|0|1|0|\(write 1 of 7\): No space left on device\. 0 of 7 writes made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched\. Make room
pwrite:4:5|1397560|1|1397560|\(write 4 of 7\): Input/output error\. .*Areas: pack untouched, ARROW untouched, METER untouched\.
pwrite:7:5|1397560|1|1397560|\(write 7 of 7\): Input/output error\. .*Areas: pack untouched, ARROW untouched, METER partly written\.
pwrite:2:5,ftruncate:1:5|0|1|2613936|\(write 2 of 7\): Input/output error\. 1 of 7 writes made; the file could not be cut back to its original length of 0 bytes
pwrite:2:5,fstat:2:5|0|1|0|\(write 2 of 7\): Input/output error\. 1 of 7 writes made; the file keeps its original length
fdatasync:1:5|0|1|0|^trovix-cli: writing 't.wpc' back to the disk failed: Input/output error\. 7 of 7 writes made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER untouched
fdatasync:1:28|1397560|1|1397560|back to the disk failed: No space left on device\. 7 of 7 writes made; the file keeps its original length\. Areas: pack untouched, ARROW untouched, METER written
fdatasync:1:5|2700000|0|2700000|
fstat:1:5|2700000|1|2700000|^trovix-cli: cannot open 't.wpc' for writing: Input/output error\. Nothing was written\.$
open:1:5|2700000|1|2700000|^trovix-cli: cannot open 't.wpc' for writing: Input/output error\. Nothing was written\.$
open:1:11|2700000|4|2700000|^trovix-cli: cannot open 't.wpc' for writing: Resource temporarily unavailable\. Nothing was written\. Another program holds the file
pread:1:5|2700000|1|2700000|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
pread:2:5|2700000|1|2700000|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
pread:3:11|2700000|4|2700000|^trovix-cli: cannot read 't.wpc' to check it: Resource temporarily unavailable\. Nothing was written\. Another program holds the file
pread:1:5|1397560|1|1397560|^trovix-cli: cannot read 't.wpc' to check it: Input/output error\. Nothing was written\.$
EOF

  # A file lease (EAGAIN) met by the read-only open of show and --dry-run is "in use" there too.
  game_file t.wpc
  local command
  for command in "show t.wpc" "apply t.wpc --dry-run --pack zoo"; do
    read -ra argv <<<"$command"
    shimmed TROVIX_FAULT_PATH=t.wpc TROVIX_FAULTS=open:1:11 -- "${argv[@]}" >out.txt 2>err.txt </dev/null
    expect_in "$(cat out.txt err.txt)" "Resource temporarily unavailable\. Another program holds the file; close it \(the game\?\) and try again\." "$command under a lease"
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
1|3|stranger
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
  expect_status 4 "a second save while the first holds the file"
  expect_in "$err" "^trovix-cli: cannot open 'both.wpc' for writing: .+\. Nothing was written\. Another program holds the file" "a second save at once"
  wait "$first"
  status=$?
  err=$(cat first.err)
  expect_status 0 "the first of two saves at once"
  [ "$(bytes_at both.wpc $ARROW_OFFSET 8)" = "${ARROW_BYTES[yellow]}" ] || fail "two saves at once: ARROW holds $(bytes_at both.wpc $ARROW_OFFSET 8)"
  run apply both.wpc --meter violet
  expect_status 0 "a save after two at once"

  # A signal during a save that grows an empty file (each write slowed): the save is finished and
  # reported, or undone, before the signal ends the program (each that would end it, ignored
  # ones aside). After the save it acts as usual.  signal | faults | exit status |
  # length after | pattern in its output
  local signal faults length pattern
  ulimit -c 0  # SIGQUIT, SIGABRT and SIGXCPU would leave a core file
  while IFS='|' read -r signal faults want length pattern; do
    : >sig.wpc
    env --default-signal TROVIX_FAULT_PATH=sig.wpc TROVIX_FAULTS="$faults" TROVIX_WRITE_DELAY_MS=150 \
      LD_PRELOAD="$TROVIX_SYSCALL_FAULTS" ASAN_OPTIONS=verify_asan_link_order=0 \
      "$exe" apply sig.wpc --force --pack normal --arrow normal --meter normal >out.txt 2>err.txt </dev/null &
    local pid=$! tries=0
    # The save is under way once its first write (the pack's, 150 ms late) has grown the file;
    # six more are to come.
    until [ -s sig.wpc ] || [ $tries -ge 500 ]; do
      sleep 0.01
      tries=$((tries + 1))
    done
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
QUIT||131|2613936|^Patched 'sig.wpc'
ABRT||134|2613936|^Patched 'sig.wpc'
USR1||138|2613936|^Patched 'sig.wpc'
USR2||140|2613936|^Patched 'sig.wpc'
ALRM||142|2613936|^Patched 'sig.wpc'
STKFLT||144|2613936|^Patched 'sig.wpc'
XCPU||152|2613936|^Patched 'sig.wpc'
VTALRM||154|2613936|^Patched 'sig.wpc'
PROF||155|2613936|^Patched 'sig.wpc'
IO||157|2613936|^Patched 'sig.wpc'
PWR||158|2613936|^Patched 'sig.wpc'
RTMIN||162|2613936|^Patched 'sig.wpc'
RTMAX||192|2613936|^Patched 'sig.wpc'
PIPE||0|2613936|^Patched 'sig.wpc'
XFSZ||0|2613936|^Patched 'sig.wpc'
QUIT|pwrite:6:5|131|0|\(write 6 of 7\): Input/output error\. 5 of 7 writes made; the file keeps its original length
TERM|pwrite:6:5|143|0|\(write 6 of 7\): Input/output error\. 5 of 7 writes made; the file keeps its original length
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
    # Nothing is virtualised here: --copy-only finds no copy, and writes nothing.
    local before
    before=$(fingerprint qb_e.pab.wpc)
    run apply qb_e.pab.wpc --pack zoo --copy-only
    expect_status 1 "native --copy-only"
    expect_in "$err" "^trovix-cli: 'qb_e.pab.wpc' has no VirtualStore copy, and --copy-only patches only the copies\. Nothing was written" "native --copy-only"
    [ "$(fingerprint qb_e.pab.wpc)" = "$before" ] || fail "native --copy-only changed the file"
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
  profiles_key=
  # UAC on, as Windows has it: with it off (a Wine prefix's own setting) no file is virtualised.
  source "$(dirname "$groups_list")/../support/virtualisation_policy.sh"
  uac_on "${runner[@]}"
  trap 'rm -rf "${laid_out[@]}"; [ -z "$profiles_key" ] || "${runner[@]}" reg delete "$profiles_key" /f >/dev/null 2>&1 </dev/null
        uac_restore "${runner[@]}"; chmod -R u+w "$work"; rm -rf "$work"' EXIT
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

  # The JSON report names both, each checked against its own bytes.
  run show "$real_windows" --json
  expect_status 0 "show --json with a copy"
  cp out.txt copy_show.json
  json_checked copy_show.json now "$real" "$copy"
  [ "$(json_field copy_show.json '[f["role"] for f in d["files"]], d["files"][1]["path"] == d["files"][1]["opened"]')" = \
    "['file', 'virtualstore-copy'] True" ] || fail "show --json with a copy: $(cat copy_show.json)"
  run apply "$real_windows" --pack head --arrow violet --dry-run --json
  expect_status 0 "dry run --json with a copy"
  cp out.txt copy_dry.json
  json_checked copy_dry.json now "$real" "$copy"
  cp "$real" real.before
  cp "$copy" copy.before
  run apply "$real_windows" --pack head --arrow violet --json
  expect_status 0 "apply --json with a copy"
  cp out.txt copy_apply.json
  json_checked copy_apply.json now real.before copy.before
  json_checked copy_apply.json after "$real" "$copy"
  json_checked copy_dry.json after "$real" "$copy"
  [ "$(json_field copy_apply.json '[f["outcome"] for f in d["files"]]')" = "['patched', 'patched']" ] ||
    fail "apply --json with a copy: $(cat copy_apply.json)"
  cp real.before "$real"
  cp copy.before "$copy"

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
  run apply "$real_windows" --meter yellow --dry-run
  expect_status 3 "dry run with a refused copy"
  run apply "$real_windows" --meter yellow --json
  expect_status 3 "apply with a refused copy"
  cp out.txt copy_refused.json
  [ "$(json_field copy_refused.json 'd["exit_status"], [f["outcome"] for f in d["files"]]')" = "3 ['patched', 'refused']" ] ||
    fail "apply --json with a refused copy: $(cat copy_refused.json)"
  expect_in "$err" "does not look like THAW's qb_e.pab.wpc" "apply with a refused copy"
  expect_in "$err" "was patched, but its VirtualStore copy '.*VirtualStore.*' was not: the game, run without administrator rights, still reads the old values\.$" "apply with a refused copy"
  [ "$(bytes_at "$real" $METER_OFFSET 8)" = "${METER_BYTES[yellow]}" ] || fail "apply with a refused copy: the file not patched"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "apply with a refused copy: the copy changed"
  # stdout and stderr in one file keep the order of their lines: the line naming the copy comes
  # before the refusal of it.
  "${runner[@]}" "$exe" apply "$real_windows" --meter yellow >both.txt 2>&1 </dev/null
  local both line_of_copy line_of_refusal
  both=$(tr -d '\r' <both.txt)
  line_of_copy=$(grep -n "^VirtualStore copy .*: the game reads it" <<<"$both" | cut -d: -f1)
  line_of_refusal=$(grep -n "does not look like THAW's qb_e.pab.wpc" <<<"$both" | head -n 1 | cut -d: -f1)
  [ -n "$line_of_copy" ] && [ -n "$line_of_refusal" ] && [ "$line_of_copy" -lt "$line_of_refusal" ] ||
    fail "stdout and stderr in one file: the lines are out of order: $both"

  # A file the check refuses: neither is written.
  game_file "$copy"
  aa_file "$real" $GAME_SIZE
  before=$(fingerprint "$copy")
  run apply "$real_windows" --meter violet --json
  expect_status 3 "apply with a refused file"
  cp out.txt file_refused.json
  [ "$(json_field file_refused.json '[f["outcome"] for f in d["files"]]')" = "['refused', 'not-attempted']" ] ||
    fail "apply --json with a refused file: $(cat file_refused.json)"
  expect_in "$err" "^trovix-cli: the VirtualStore copy '.*' was not patched either\.$" "apply with a refused file"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "apply with a refused file: the copy changed"

  # Every spelling of the path finds the same copy: an 8.3 name, "\\?\", "\\.\", '/', other case,
  # and a second drive letter for Program Files (as subst gives one on Windows). While T: is
  # linked, the system names every file there on T:, so the lookup compares the system's names.
  game_file "$copy"
  game_file "$real"
  local prefix link short spelled
  prefix=${WINEPREFIX:-$HOME/.wine}
  link="$prefix/dosdevices/t:"
  ln -sfn "../drive_c/Program Files" "$link"
  laid_out+=("$link")
  short=$("${runner[@]}" winepath -s "$real_windows" 2>/dev/null </dev/null | tr -d '\r')
  [ -n "$short" ] && [ "$short" != "$real_windows" ] || fail "no 8.3 name for $real_windows: '$short'"
  # The first apply patches both; from then on the file holds quarn already and is left as it
  # is, while its copy (set back each time) is patched: decided per file.
  local patched=2 real_before
  while IFS= read -r spelled; do
    run show "$spelled"
    expect_status 0 "show through '$spelled'"
    expect_in "$out" "^VirtualStore copy '$(regex_quoted "$copy_windows")' \(" "show through '$spelled'"
    real_before=$(fingerprint "$real")
    run apply "$spelled" --pack quarn
    expect_status 0 "apply through '$spelled'"
    [ "$(grep -c '^Patched ' <<<"$out")" -eq $patched ] || fail "apply through '$spelled': not $patched files patched: $out"
    if [ $patched -eq 1 ]; then
      expect_in "$out" "^Unchanged '$(regex_quoted "$spelled")': it already holds pack quarn\.$" "apply through '$spelled'"
      expect_in "$out" "^Patched '$(regex_quoted "$copy_windows")'" "apply through '$spelled'"
      [ "$(fingerprint "$real")" = "$real_before" ] || fail "apply through '$spelled': the unchanged file was written"
    fi
    [ "$(bytes_at "$copy" $PACK_OFFSET 4)" = "${PACK_BYTES[quarn]}" ] || fail "apply through '$spelled': the copy"
    put_bytes "$copy" $PACK_OFFSET "${PACK_BYTES[normal]}"
    patched=1
  done <<SPELLINGS
$short
\\\\?\\$real_windows
\\\\.\\$real_windows
${real_windows//\\//}
${real_windows^^}
T:${real_windows#"$programs_windows"}
SPELLINGS
  rm -f "$link"

  # A user who may not write the file (here: read-only) still has the copy his game reads: apply
  # patches it and says so of both, with exit status 1; --copy-only patches the copy alone, 0.
  chmod a-w "$real"
  before=$(fingerprint "$real")
  run apply "$real_windows" --pack zoo
  expect_status 1 "apply to a read-only file with a copy"
  expect_in "$err" "^trovix-cli: cannot open '$(regex_quoted "$real_windows")' for writing" "apply to a read-only file with a copy"
  expect_in "$err" "^trovix-cli: '$(regex_quoted "$real_windows")' was not patched, but its VirtualStore copy '$(regex_quoted "$copy_windows")' was: the game, run without administrator rights, reads the new values\." "apply to a read-only file with a copy"
  expect_in "$out" "^Patched '$(regex_quoted "$copy_windows")': pack zoo \(1 write\)\.$" "apply to a read-only file with a copy"
  [ "$(bytes_at "$copy" $PACK_OFFSET 4)" = "${PACK_BYTES[zoo]}" ] || fail "apply to a read-only file: the copy not patched"
  run apply "$real_windows" --pack head --copy-only
  expect_status 0 "--copy-only"
  [ "$(grep -c '^Patched ' <<<"$out")" -eq 1 ] || fail "--copy-only: not one file patched: $out"
  expect_in "$out" "^Patched '$(regex_quoted "$copy_windows")': pack head \(1 write\)\.$" "--copy-only"
  [ -z "$err" ] || fail "--copy-only: stderr: $err"
  [ "$(bytes_at "$copy" $PACK_OFFSET 4)" = "${PACK_BYTES[head]}" ] || fail "--copy-only: the copy not patched"
  [ "$(fingerprint "$real")" = "$before" ] || fail "a read-only file changed"
  run apply "$real_windows" --pack mod --copy-only --dry-run
  expect_status 0 "--copy-only --dry-run"
  expect_in "$out" "^VirtualStore copy '.*' \(.*\): apply would patch it, and leave the file as it is\.$" "--copy-only --dry-run"
  chmod u+w "$real"

  # Elevated (as Wine runs everything), every user's store is looked in: the profiles the system
  # lists. A player's profile laid out in the prefix's registry, with a copy of his own.
  local sid="S-1-5-21-0-0-0-$((4000 + RANDOM % 1000))" player="TrovixPlayer$$" player_copy player_copy_windows
  profiles_key="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\$sid"
  "${runner[@]}" reg add "$profiles_key" /v ProfileImagePath /t REG_EXPAND_SZ /d "%SystemDrive%\\users\\$player" /f \
    >/dev/null 2>&1 </dev/null || fail "cannot add the profile $sid"
  player_copy="$prefix/drive_c/users/$player/AppData/Local/VirtualStore/${programs_windows#?:\\}/$game/qb_e.pab.wpc"
  player_copy_windows="C:\\users\\$player\\AppData\\Local\\VirtualStore\\${programs_windows#?:\\}\\$game\\qb_e.pab.wpc"
  laid_out+=("$prefix/drive_c/users/$player")
  mkdir -p "$(dirname "$player_copy")"
  game_file "$player_copy"
  run show "$real_windows"
  expect_status 0 "show with the player's copy"
  expect_in "$out" "^VirtualStore copy '$(regex_quoted "$copy_windows")' \(" "show with the player's copy: this user's"
  expect_in "$out" "^VirtualStore copy '$(regex_quoted "$player_copy_windows")' \(" "show with the player's copy"
  run apply "$real_windows" --meter violet
  expect_status 0 "apply with the player's copy"
  [ "$(grep -c '^Patched ' <<<"$out")" -eq 3 ] || fail "apply with the player's copy: not three files patched: $out"
  [ "$(bytes_at "$player_copy" $METER_OFFSET 8)" = "${METER_BYTES[violet]}" ] || fail "the player's copy not patched"
  "${runner[@]}" reg delete "$profiles_key" /f >/dev/null 2>&1 </dev/null
  profiles_key=

  # UAC off: the game reads the file itself, so no copy is named or written.
  uac_restore "${runner[@]}"
  game_file "$real"
  before=$(fingerprint "$copy")
  run show "$real_windows"
  expect_status 0 "show with UAC off"
  grep -q VirtualStore <<<"$out" && fail "show with UAC off names a copy: $out"
  run apply "$real_windows" --pack head
  expect_status 0 "apply with UAC off"
  [ "$(grep -c '^Patched ' <<<"$out")" -eq 1 ] || fail "apply with UAC off: not the file alone patched: $out"
  [ "$(fingerprint "$copy")" = "$before" ] || fail "apply with UAC off wrote the copy"
  uac_on "${runner[@]}"

  # A "copy" that is a link to a game file outside the store (a Unix link stands in for a
  # junction): named with why, never written; the file is patched.
  local outside="$work/outside.wpc"
  game_file "$outside"
  rm -f "$copy"
  ln -s "$outside" "$copy"
  before=$(fingerprint "$outside")
  run apply "$real_windows" --pack zoo --json
  expect_status 0 "apply with a copy linked out of the store"
  expect_in "$err" "^trovix-cli: '$(regex_quoted "$copy_windows")' is no VirtualStore copy to write: it leads outside the VirtualStore\. It was left alone\.$" "apply with a copy linked out of the store"
  cp out.txt linked.json
  [ "$(json_field linked.json '[(f["role"], f["outcome"], f["skip"]) for f in d["files"]]')" = \
    "[('file', 'patched', None), ('virtualstore-copy', 'skipped', 'leads-outside-the-store')]" ] ||
    fail "apply --json with a copy linked out of the store: $(cat linked.json)"
  [ "$(fingerprint "$outside")" = "$before" ] || fail "apply with a copy linked out of the store wrote through the link"
  [ "$(bytes_at "$real" $PACK_OFFSET 4)" = "${PACK_BYTES[zoo]}" ] || fail "apply with a copy linked out: the file not patched"
  rm -f "$copy"

  # No copy (or a folder where it would be): the file alone.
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

test_unchanged() {
  # A file that holds every value the options name already: nothing written (bytes and mtime
  # kept), "Unchanged" first, exit 0; the same for the dry run and in the JSON.
  game_file g.wpc
  put_bytes g.wpc $PACK_OFFSET "${PACK_BYTES[zoo]}"
  put_bytes g.wpc $ARROW_OFFSET "${ARROW_BYTES[violet]}"
  touch -d '2001-02-03 04:05:06' g.wpc
  local before args said
  before=$(fingerprint g.wpc)
  # arguments | what stdout says
  while IFS='|' read -r args said; do
    read -ra argv <<<"$args"
    run apply g.wpc "${argv[@]}"
    expect_status 0 "unchanged: apply $args"
    [ "$(fingerprint g.wpc)" = "$before" ] || fail "unchanged: apply $args wrote the file"
    [ -z "$err" ] || fail "unchanged: apply $args: stderr: $err"
    grep -qxF -- "$said" <<<"$out" || fail "unchanged: apply $args says: $out"
    [[ "$args" == *--dry-run* ]] || [ "$out" = "$said" ] || fail "unchanged: apply $args says more: $out"
  done <<'EOF'
--pack zoo|Unchanged 'g.wpc': it already holds pack zoo.
--pack ZOO --arrow violet --meter normal|Unchanged 'g.wpc': it already holds pack zoo, ARROW violet, METER normal.
--arrow violet --force|Unchanged 'g.wpc': it already holds ARROW violet.
--pack zoo --dry-run|Unchanged 'g.wpc': it already holds pack zoo.
--meter normal --dry-run --writes|Unchanged 'g.wpc': it already holds METER normal.
EOF
  run apply g.wpc --pack zoo --arrow violet --json
  expect_status 0 "unchanged: apply --json"
  cp out.txt unchanged.json
  json_checked unchanged.json now g.wpc
  [ "$(json_field unchanged.json 'd["exit_status"], d["files"][0]["outcome"], [w["written"] for w in d["files"][0]["writes"]], [a["changes"] for a in d["files"][0]["areas"]]')" = \
    "0 unchanged [0, 0, 0, 0] [False, False, False]" ] || fail "unchanged: apply --json: $(cat unchanged.json)"
  run apply g.wpc --pack zoo --quiet
  expect_status 0 "unchanged: apply --quiet"
  [ -z "$out$err" ] || fail "unchanged: apply --quiet printed: $out$err"
  [ "$(fingerprint g.wpc)" = "$before" ] || fail "unchanged: the file was written"

  # One area that differs is a save of the file.
  run apply g.wpc --pack zoo --meter yellow
  expect_status 0 "one area changes"
  [ "$out" = "Patched 'g.wpc': pack zoo, METER yellow (4 writes)." ] || fail "one area changes: $out"
  [ "$(bytes_at g.wpc $METER_OFFSET 8)" = "${METER_BYTES[yellow]}" ] || fail "one area changes: METER not written"

  # Unchanged is a success whether or not the file could have been opened for writing. Root
  # writes anything natively, so the native run drops to nobody for it.
  game_file ro.wpc
  put_bytes ro.wpc $PACK_OFFSET "${PACK_BYTES[head]}"
  chmod 444 ro.wpc
  local as=()
  before=$(fingerprint ro.wpc)
  [ ${#runner[@]} -eq 0 ] && [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  as_user=("${as[@]}")
  for args in "--pack head" "--pack head --dry-run" "--pack mod"; do
    read -ra argv <<<"$args"
    run apply ro.wpc "${argv[@]}"
    case $args in
      *mod) expect_status 1 "read-only: apply $args" ;;
      *)
        expect_status 0 "read-only, unchanged: apply $args"
        expect_in "$out" "^Unchanged 'ro.wpc': it already holds pack head\.$" "read-only, unchanged: apply $args"
        ;;
    esac
  done
  as_user=()
  [ "$(fingerprint ro.wpc)" = "$before" ] || fail "read-only: the file changed"
  chmod 644 ro.wpc

  # A file that fails the check is refused before anything else, even holding the values.
  aa_file odd.wpc $GAME_SIZE
  put_bytes odd.wpc $PACK_OFFSET "${PACK_BYTES[zoo]}"
  run apply odd.wpc --pack zoo
  expect_status 3 "an unrecognised file holding the pack"
  expect_in "$err" "does not look like THAW's qb_e.pab.wpc" "an unrecognised file holding the pack"
}

# make_kind NAME KIND: a file of that kind: game (recognised), zoo (holding pack zoo already),
# odd (failing the check), short (16 bytes), missing (none).
make_kind() {
  rm -f "$1"
  case $2 in
    game) game_file "$1" ;;
    zoo) game_file "$1"; put_bytes "$1" $PACK_OFFSET "${PACK_BYTES[zoo]}" ;;
    odd) aa_file "$1" $GAME_SIZE ;;
    short) aa_file "$1" 16 ;;
  esac
}

# A table of runs of apply --pack zoo over several FILEs: what each file ends as, and the run's
# exit status (the first of 1, 4 and 3 that any file has, else 0), in the text and the JSON.
test_several() {
  # kinds | extra options | exit status | outcome of each (JSON)
  local kinds extra want outcomes
  while IFS='|' read -r kinds extra want outcomes; do
    local names=() kind n=0 what name
    for kind in $kinds; do
      n=$((n + 1))
      names+=("f$n-$kind.wpc")
      make_kind "f$n-$kind.wpc" "$kind"
    done
    what="apply --pack zoo ${names[*]} $extra"
    read -ra argv <<<"$extra"
    run apply --pack zoo "${names[@]}" "${argv[@]}" --json
    expect_status "$want" "$what --json"
    cp out.txt several.json
    [ "$(json_field several.json 'd["exit_status"], [f["given"] for f in d["files"]], [f["path"] for f in d["files"]], [f["outcome"] for f in d["files"]]')" = \
      "$want $(python3 -c 'import sys; print(list(range(len(sys.argv) - 1)), sys.argv[1:])' "${names[@]}") $outcomes" ] ||
      fail "$what --json: $(cat several.json)"
    # Each file as its outcome says: the game's patched (but by a dry run), the others as they were.
    for name in "${names[@]}"; do
      case $name in
        *-missing.wpc) [ ! -e "$name" ] || fail "$what: $name was created" ;;
        *-game.wpc)
          local expected=zoo
          [[ "$extra" != *--dry-run* ]] || expected=normal
          [ "$(bytes_at "$name" $PACK_OFFSET 4)" = "${PACK_BYTES[$expected]}" ] || fail "$what: $name holds the wrong pack" ;;
        *-odd.wpc | *-short.wpc) [ "$(bytes_at "$name" 0 4)" = AAAAAAAA ] && [ "$(stat -c %s "$name")" -ne 2613936 ] ||
          fail "$what: $name was written" ;;
      esac
    done
    # The text: a line on stdout for each file done, in order, and an error for each other.
    n=0
    for kind in $kinds; do
      n=$((n + 1))
      make_kind "f$n-$kind.wpc" "$kind"
    done
    run apply --pack zoo "${names[@]}" "${argv[@]}"
    expect_status "$want" "$what"
    if [[ "$extra" != *--dry-run* ]]; then
      local said expected_said errors
      said=$(grep -E "^(Patched|Unchanged) " <<<"$out" | sed -E "s/^([A-Za-z]+) '([^']*)'.*/\1 \2/" | tr '\n' ' ')
      expected_said=$(json_field several.json '" ".join(("Patched " if f["outcome"] == "patched" else "Unchanged ") + f["path"] for f in d["files"] if f["outcome"] in ("patched", "unchanged"))')
      [ "$said" = "${expected_said:+$expected_said }" ] || fail "$what: stdout says '$said', expected '$expected_said'"
      errors=$(grep -cE "^trovix-cli: ('.*' does not look like|cannot patch)" <<<"$err")
      [ "$errors" -eq "$(json_field several.json 'sum(f["outcome"] in ("refused", "failed") for f in d["files"])')" ] ||
        fail "$what: stderr: $err"
    fi
  done <<'EOF'
game missing game||1|['patched', 'failed', 'patched']
game odd game||3|['patched', 'refused', 'patched']
odd missing zoo||1|['refused', 'failed', 'unchanged']
short zoo||3|['refused', 'unchanged']
zoo zoo||0|['unchanged', 'unchanged']
game zoo game||0|['patched', 'unchanged', 'patched']
game odd missing|--dry-run|1|['would-write', 'would-refuse', 'would-fail']
odd game|--dry-run|3|['would-refuse', 'would-write']
zoo game|--dry-run|0|['unchanged', 'would-write']
odd game|--force|0|['patched', 'patched']
EOF

  # show: each file in turn, one that cannot be read in the middle.
  game_file s1.wpc
  game_file s3.wpc
  put_bytes s3.wpc $PACK_OFFSET "${PACK_BYTES[head]}"
  run show s1.wpc s2-missing.wpc s3.wpc
  expect_status 1 "show with a missing file in the middle"
  [ "$(grep -E "^'" <<<"$out" | cut -d: -f1 | tr '\n' ' ')" = "'s1.wpc' 's3.wpc' " ] || fail "show of three files: $out"
  expect_in "$out" "^pack: +head " "show of three files: the third file's pack"
  expect_in "$err" "^trovix-cli: cannot read 's2-missing.wpc'" "show with a missing file in the middle"
  run show s1.wpc s2-missing.wpc s3.wpc --json
  cp out.txt show3.json
  [ "$(json_field show3.json 'd["exit_status"], [(f["given"], f["outcome"]) for f in d["files"]]')" = \
    "1 [(0, 'read'), (1, 'unreadable'), (2, 'read')]" ] || fail "show --json of three files: $(cat show3.json)"
  # "--" ends the options: a FILE may then start with a dash.
  game_file ./-dash.wpc
  run apply --pack mod -- -dash.wpc s1.wpc
  expect_status 0 "apply -- -dash.wpc s1.wpc"
  [ "$(bytes_at ./-dash.wpc $PACK_OFFSET 4)" = "${PACK_BYTES[mod]}" ] || fail "apply -- -dash.wpc: not patched"
}

test_choices() {
  # Every row from the catalogue: command-line name, the window's caption, the bytes as the file
  # holds them (compared with the tests' own table of the choices' bytes).
  run choices
  expect_status 0 "choices"
  [ "$(head -n 1 <<<"$out")" = "area   name    bytes                    caption in the window" ] || fail "choices: heading: $out"
  local area name rest bytes rows=0
  while read -r area name rest; do
    [ "$area" = area ] && continue
    rows=$((rows + 1))
    bytes=$(tr ' ' '\n' <<<"$rest" | grep -xE '[0-9A-F]{2}' | tr -d '\n')
    local -n table="${area^^}_BYTES"
    [ "$bytes" = "${table[$name]:-none}" ] || fail "choices: $area $name bytes $bytes, expected ${table[$name]:-none}"
    unset -n table
  done <<<"$out"
  [ "$rows" -eq $((${#PACK_BYTES[@]} + ${#ARROW_BYTES[@]} + ${#METER_BYTES[@]})) ] || fail "choices: $rows rows: $out"
  # ARROW and METER have captions of their own.
  expect_in "$out" "^ARROW  yellow  17 6B 00 00 80 00 00 00  Żółta$" "choices: ARROW yellow"
  expect_in "$out" "^METER  yellow  17 6B 00 00 80 00 00 00  Żółty$" "choices: METER yellow"
  expect_in "$out" "^pack   zoo     9E F4 8C 62              Zoo Pak numer 2$" "choices: pack zoo"
  cp out.txt choices.txt
  run choices --json
  expect_status 0 "choices --json"
  python3 -c 'import json
text = open("out.txt", "rb").read()
assert all(b < 0x80 for b in text), "not plain ASCII"
d = json.loads(text)
assert d["format"] == "trovix-cli" and d["version"] == 2 and d["command"] == "choices" and d["exit_status"] == 0
table = open("choices.txt", encoding="utf-8").read().replace("\r", "").splitlines()[1:]
spaced = lambda hex: " ".join(hex[i:i + 2].upper() for i in range(0, len(hex), 2))
rows = [c["area"].ljust(7) + c["name"].ljust(8) + spaced(c["bytes"]).ljust(25) + c["caption"] for c in d["choices"]]
assert rows == table, (rows, table)' || fail "choices --json does not hold the table's rows: $(cat out.txt)"
}

# complete_words WORDS...: what the completion offers for the last word, sorted, on one line.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _trovix_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" | LC_ALL=C sort | tr '\n' ' '
}

test_completion() {
  completion="$(dirname "$groups_list")/../../cli/trovix-cli.bash"
  game_file qb_e.pab.wpc
  mkdir -p pak && touch pak/other.wpc
  # words after the program, the last being completed ("" for an empty one) | what is offered
  local words offered got
  while IFS='|' read -r words offered; do
    eval "argv=($words)"
    got=$(complete_words "$exe" "${argv[@]}")
    [ "$got" = "$offered" ] || fail "completing '$words': '$got', expected '$offered'"
  done <<'EOF'
""|--help --version -V -h apply choices show 
a|apply 
ch|choices 
apply --pack ""|head mod normal quarn zoo 
apply --pack z|zoo 
apply --arrow ""|normal violet yellow 
apply qb_e.pab.wpc --meter v|violet 
apply --pack = ""|head mod normal quarn zoo 
apply --pack = q|quarn 
apply --d|--dry-run 
apply --c|--copy-only 
apply --pack zoo -|-- --arrow --copy-only --dry-run --force --help --json --meter --pack --quiet --writes -h -q 
show -|-- --help --json --quiet -h -q 
show --p|
choices ""|--help --json -h 
choices --j|--json 
show qb|qb_e.pab.wpc 
apply --pack zoo p|pak 
apply -- --p|
show -- q|qb_e.pab.wpc 
EOF
}

if grep -qxF -e "$group" -e "$group native" "$groups_list"; then
  "test_$group"
else
  echo "unknown group $group" >&2
  exit 2
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed in group $group"
  exit 1
fi
echo "group $group: all checks passed"
