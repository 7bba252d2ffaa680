#!/usr/bin/env bash
# The end-to-end machinery on a program that is always there: Wine's own notepad, driven only
# from outside. Typing (Polish letters included), shortcut keys, the open dialog (a missing file,
# then a real one in a folder with Polish letters, then Cancel by mouse), message boxes read and
# answered by mouse and by keyboard, the close box, and the file checks.
source "$(dirname "$0")/lib.sh"
e2e_init

untitled="Untitled - Notepad"
folder="$E2E_WORK/zażółć gęślą"
e2e_make_file "$folder/notes.txt" 100
cp "$folder/notes.txt" "$E2E_WORK/original.txt"

e2e_step "the file checks see a 4-byte change and where it is"
cp "$folder/notes.txt" "$E2E_WORK/patched.txt"
put_bytes "$E2E_WORK/patched.txt" 49 d52a0000
e2e_expect_bytes "$E2E_WORK/patched.txt" 49 "d5 2a 00 00"
e2e_expect_changed_only_within "$E2E_WORK/patched.txt" "$E2E_WORK/original.txt" 49:4
for wrong in 'e2e_expect_bytes "$E2E_WORK/patched.txt" 49 "d5 2a 00 01"' \
             'e2e_expect_bytes "$E2E_WORK/patched.txt" 48 "00 d5 2a 00"' \
             'e2e_expect_bytes "$E2E_WORK/patched.txt" 98 "74 65 73"' \
             'e2e_expect_changed_only_within "$E2E_WORK/patched.txt" "$E2E_WORK/original.txt" 49:3' \
             'e2e_expect_changed_only_within "$E2E_WORK/patched.txt" "$E2E_WORK/original.txt" 50:4' \
             'e2e_expect_same "$E2E_WORK/patched.txt" "$E2E_WORK/original.txt"'; do
  if (eval "$wrong") 2>/dev/null; then e2e_fail "passed but must fail: $wrong"; fi
done

e2e_step "the driver reports what it cannot find"
if "$E2E_LOADER" "$E2E_DRIVER" --timeout=200 wait-window "No such window" </dev/null >/dev/null 2>"$E2E_WORK/err"; then
  e2e_fail "wait-window found a window that does not exist"
fi
grep -q 'no visible window titled "No such window" within 200 ms' "$E2E_WORK/err" ||
  e2e_fail "unexpected driver message: $(cat "$E2E_WORK/err")"

e2e_step "start notepad; the text area has the focus; typing reaches it"
e2e_start notepad
e2e_wait_window "$untitled"
e2e_expect_focus "$untitled" class=Edit
e2e_type "$untitled" "Zażółć gęślą jaźń"
e2e_keys "$untitled" Enter
e2e_type "$untitled" "line 2"
e2e_expect_state "$untitled" class=Edit caption=$'Zażółć gęślą jaźń\r\nline 2'

e2e_step "Ctrl+O: the open dialog, focus in the file name box, the filter shown"
e2e_keys "$untitled" Ctrl+o
e2e_wait_window Open
e2e_expect_focus Open id=1148
drv dialog Open | grep -Fqx $'type\tText files (*.txt)' || e2e_fail "open dialog: expected the type 'Text files (*.txt)', found: $(drv dialog Open)"

e2e_step "a missing file: the dialog's box, closed with the mouse; the dialog stays"
e2e_keys Open Ctrl+a
e2e_type Open "$(e2e_winpath "$folder/missing.txt")"
e2e_expect_state Open id=1148 "caption=$(e2e_winpath "$folder/missing.txt")"
e2e_keys Open Enter
e2e_expect_box "" "File does not exist"
e2e_close_box "" OK
e2e_wait_window Open

e2e_step "a real file in a folder with Polish letters; the question about the changed text answered No by mouse"
e2e_open_file Open "$folder/notes.txt"
e2e_expect_box Notepad $'File \'Untitled\' has been modified.\n\nWould you like to save the changes?'
e2e_close_box Notepad "&No"
e2e_wait_window "notes.txt - Notepad"
e2e_expect_state "notes.txt - Notepad" class=Edit "caption=$(head -c 100 "$folder/notes.txt")"

e2e_step "the dialog again, cancelled with the mouse: nothing changes"
e2e_keys "notes.txt - Notepad" Ctrl+o
e2e_wait_window Open
e2e_click Open Cancel
e2e_wait_gone Open
e2e_wait_window "notes.txt - Notepad"

e2e_step "a change, then the close box; the save question answered No by keyboard"
e2e_keys "notes.txt - Notepad" Ctrl+End
e2e_type "notes.txt - Notepad" "!"
e2e_expect_state "notes.txt - Notepad" class=Edit "caption=$(head -c 100 "$folder/notes.txt")!"
e2e_close_window "notes.txt - Notepad"
e2e_expect_box Notepad "File '$(e2e_winpath "$folder/notes.txt")' has been modified."$'\n\nWould you like to save the changes?'
e2e_expect_focus Notepad "&Yes"
e2e_keys Notepad Tab
e2e_expect_focus Notepad "&No"
e2e_keys Notepad Space
e2e_wait_exit

e2e_step "the file is as it was"
e2e_expect_same "$folder/notes.txt" "$E2E_WORK/original.txt"
e2e_expect_size "$folder/notes.txt" 100
e2e_expect_bytes "$folder/notes.txt" 0 "54 72 6f 76 69 78"
e2e_expect_changed_only_within "$folder/notes.txt" "$E2E_WORK/original.txt" 0:4
echo "PASS"
