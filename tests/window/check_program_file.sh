#!/usr/bin/env bash
# Checks of the built program file from Linux: check_program_file.sh CHECK EXE SOURCE_DIR [OBJDUMP] [FORMAT]
#   icon     the group icon, extracted with wrestool: one 32 x 26 image, 8 bits, 256 colours
#   icofile  the committed icon: 2022 bytes, the same image, and what scripts/make_icon.py makes
#   imports  the program imports exactly the Windows DLLs it needs at start-up, and no others
#   machine  the file is a PE of the given object format (pei-i386 or pei-x86-64)
set -euo pipefail
check=$1 exe=$2 source_dir=$3 objdump=${4:-objdump} format=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# need COMMAND PACKAGE: a missing tool fails the check at once, naming the package that has it.
need() { command -v "$1" >/dev/null || fail "$1 is not installed: install the Debian package $2"; }
objdump_package=binutils-mingw-w64-x86-64
[ "$format" = pei-i386 ] && objdump_package=binutils-mingw-w64-i686

icon_listing='--icon --index=1 --width=32 --height=26 --bit-depth=8 --palette-size=256'

case $check in
icon)
  need wrestool icoutils
  need icotool icoutils
  wrestool -l "$exe" | tee "$work/list"
  grep -q -- '--type=14 --name=1 ' "$work/list" || fail "no group icon 1"
  grep -q -- '--type=16 ' "$work/list" || fail "no version resource"
  wrestool -x --type=14 --name=1 -o "$work/group.ico" "$exe"
  listing=$(icotool -l "$work/group.ico")
  echo "$listing"
  [ "$listing" = "$icon_listing" ] || fail "group icon is not one 32 x 26 8-bit image"
  ;;
icofile)
  need icotool icoutils
  need python3 python3
  ico=$source_dir/resources/trovix.ico
  size=$(stat -c %s "$ico")
  [ "$size" -eq 2022 ] || fail "trovix.ico is $size bytes"
  [ "$(icotool -l "$ico")" = "$icon_listing" ] || fail "trovix.ico is not one 32 x 26 8-bit image"
  python3 "$source_dir/scripts/make_icon.py" "$work/made.ico"
  cmp "$ico" "$work/made.ico" || fail "trovix.ico differs from what scripts/make_icon.py makes"
  ;;
imports)
  # Exactly these: the dialog's library (comdlg32, which pulls in shell32, comctl32 and more) is
  # loaded on the first "Wczytaj plik", so it must not be imported and loaded on every start.
  need "$objdump" "$objdump_package"
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
  echo "$dlls"
  expected='advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll '
  [ "$dlls" = "$expected" ] || fail "imports $dlls; expected exactly $expected"
  ;;
machine)
  need "$objdump" "$objdump_package"
  found=$("$objdump" -f "$exe" | sed -n 's/.*file format //p')
  echo "$found"
  [ "$found" = "$format" ] || fail "expected a $format file, found $found"
  ;;
*) fail "unknown check $check" ;;
esac
echo "OK: $check"
