#!/usr/bin/env bash
# Runs a test program in a copy of the test's Wine prefix without the Windows fonts (Tahoma, MS
# Sans Serif, Marlett, ... from fonts-wine), as a Linux user's new prefix is: Wine then has only
# the system's own fonts. The copy is made afresh from the ready prefix each time.
#   without_windows_fonts.sh WINE PROGRAM [ARGS...]   (WINEPREFIX: the ready prefix)
set -euo pipefail
wine=$1
shift
source_prefix=${WINEPREFIX:?the test prefix}
prefix=$source_prefix-no-windows-fonts
rm -rf "$prefix"
cp -a "$source_prefix" "$prefix"
for font in /usr/share/wine/fonts/*; do
  rm -f "$prefix/drive_c/windows/Fonts/$(basename "$font")"
done
export WINEPREFIX=$prefix TROVIX_EXPECT_NO_WINDOWS_FONTS=1
rc=0
"$wine" "$@" || rc=$?
# The copy's own server: ended, so nothing of it outlives the test.
/usr/lib/wine/wineserver -k 2>/dev/null || true
rm -rf "$prefix"
exit "$rc"
