#!/usr/bin/env bash
# with_second_drive.sh COMMAND...: runs COMMAND with the Wine prefix's drive T: linked to the
# prefix's Program Files, as subst gives a folder a second drive letter on Windows, and removes
# the link after. Wine then names every file opened there on T:, however the path was spelled.
# Tests that use it share the CTest resource "desktop".
set -u
link="${WINEPREFIX:-$HOME/.wine}/dosdevices/t:"
if [ -e "$link" ] && [ ! -L "$link" ]; then
  echo "FAIL: $link exists and is not a link" >&2
  exit 1
fi
ln -sfn "../drive_c/Program Files" "$link"
"$@"
rc=$?
rm -f "$link"
exit "$rc"
