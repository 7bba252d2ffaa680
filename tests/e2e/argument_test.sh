#!/usr/bin/env bash
# A file given as the program's first argument, as Explorer's "Open with", a drop on the exe or a
# shortcut carrying a path give it: the program starts with it loaded, through the same steps as
# a file chosen in the dialog (the check, the question, the failure messages). Driven from outside.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${TROVIX_EXE:-}" ] || e2e_fail "TROVIX_EXE is not set"

T=$E2E_TROVIX_TITLE

# The game's file, in a folder whose name has blanks and Polish letters (the argument is quoted).
file="$E2E_WORK/Gra łyżwy/Game/data/pak/qb_e.pab.wpc"
e2e_make_game_file "$file" "$E2E_WORK/original"
other="$E2E_WORK/Inna gra/qb_e.pab.wpc"
e2e_make_file "$other" 2700000
cp "$other" "$E2E_WORK/other-original"

close_and_wait() {
  e2e_close_window "$T"
  e2e_wait_exit
}

e2e_step "the game's file as the argument: loaded at start, with no box"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$file")"
e2e_wait_window "$T"
e2e_expect_state "$T" "Head Pak numer 4" enabled=1
e2e_expect_state "$T" "Żółty" enabled=1
e2e_expect_no_box "$E2E_BOX_TITLE"
e2e_click "$T" "Zoo Pak numer 2"
e2e_expect_state "$T" "Zoo Pak numer 2" checked=1
e2e_click "$T" "Zapisz plik"
e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[zoo]}"
e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4
close_and_wait
cp "$file" "$E2E_WORK/saved-zoo"

e2e_step "that file as the argument again: one box says it holds the Zoo pack, and nothing is ticked"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$file")"
e2e_expect_box "$E2E_BOX_TITLE" "Wczytany plik zawiera inne ustawienia niż zaznaczone teraz w oknie:
$(e2e_winpath "$file")
– Przedmioty: w pliku „Zoo Pak numer 2”, w oknie „Normalne Przedmioty”

Przycisk „Zapisz plik” zapisuje to, co jest zaznaczone w oknie, więc przed zapisem zaznacz to, co ma zostać w pliku." ok-noicon
e2e_close_box "$E2E_BOX_TITLE"
e2e_wait_window "$T"
e2e_expect_state "$T" "Normalne Przedmioty" checked=1
e2e_expect_state "$T" "Zoo Pak numer 2" checked=0
e2e_expect_same "$file" "$E2E_WORK/saved-zoo"
close_and_wait
cp "$E2E_WORK/original" "$file"

e2e_step "a path of 300 characters as the argument (beyond MAX_PATH): loaded, and the save reaches the file"
long="$E2E_WORK/long"
while [ $(($(e2e_winpath "$long/qb_e.pab.wpc" | wc -m) + 62)) -lt 300 ]; do long+="/$(printf 'folder %-53s' "${#long}" | tr ' ' x)"; done
long+="/$(printf '%*s' $((300 - $(e2e_winpath "$long/x/qb_e.pab.wpc" | wc -m) + 1)) '' | tr ' ' y)/qb_e.pab.wpc"
[ "$(e2e_winpath "$long" | wc -m)" -eq 300 ] || e2e_fail "the long path is $(e2e_winpath "$long" | wc -m) characters, not 300"
e2e_make_game_file "$long" "$E2E_WORK/long-original"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$long")"
e2e_wait_window "$T"
e2e_expect_state "$T" "Head Pak numer 4" enabled=1
e2e_expect_no_box "$E2E_BOX_TITLE"
e2e_click "$T" "Head Pak numer 4"
e2e_click "$T" "Zapisz plik"
e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_bytes "$long" $PACK_OFFSET "${PACK_BYTES[head]}"
e2e_expect_changed_only_within "$long" "$E2E_WORK/long-original" $PACK_OFFSET:4
close_and_wait

e2e_step "a file that is not the game's as the argument: the question, and Enter (No) loads nothing"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$other")"
out=$(drv wait-box "$E2E_BOX_TITLE")
grep -q "Ten plik nie wygląda na plik qb_e.pab.wpc z gry" <<<"$out" || e2e_fail "no question: $out"
e2e_keys "$E2E_BOX_TITLE" Enter
e2e_wait_gone "$E2E_BOX_TITLE"
e2e_expect_state "$T" "Head Pak numer 4" enabled=0
e2e_expect_same "$other" "$E2E_WORK/other-original"
close_and_wait

e2e_step "a file that does not exist as the argument: the load's failure message, with its icon"
missing="$E2E_WORK/nie ma/qb_e.pab.wpc"
e2e_start "$TROVIX_EXE" "$(e2e_winpath "$missing")"
out=$(drv wait-box "$E2E_BOX_TITLE")
IFS=$'\t' read -r _ _ icon text <<<"$(head -n 1 <<<"$out")"
[[ "$text" == "Nie można wczytać pliku:\\n"*"qb_e.pab.wpc\\n\\n"* ]] || e2e_fail "not the load's failure message: $text"
[ "$icon" = icon ] || e2e_fail "the failure message has no icon"
buttons=$(tail -n +2 <<<"$out" | awk -F'\t' '{print $3}' | paste -sd ' ')
[ "$buttons" = "1" ] || e2e_fail "expected one button, OK (1), found ids: $buttons"
e2e_close_box "$E2E_BOX_TITLE"
e2e_expect_state "$T" "Head Pak numer 4" enabled=0
close_and_wait

e2e_step "no argument: the program starts not loaded, as always"
e2e_start "$TROVIX_EXE"
e2e_wait_window "$T"
e2e_expect_focus "$T" "Wczytaj plik"
e2e_expect_state "$T" "Head Pak numer 4" enabled=0
e2e_expect_no_box "$E2E_BOX_TITLE"
close_and_wait
echo "OK"
