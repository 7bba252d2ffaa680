#!/usr/bin/env bash
# A player's whole journey, driven only from outside: pick a file that is not the game's and
# answer the question with Enter (its default, No), load qb_e.pab.wpc through the real open dialog (typing its path),
# walk the tab order, pick packs and colours with keys and the mouse, save, close the "Zapisano!"
# box, and check the file's bytes after every save. Five saves cover every pack, every colour of
# both gauges and a cleared group of each; closing the window with a selection that was never saved
# writes nothing.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${TROVIX_EXE:-}" ] || e2e_fail "TROVIX_EXE is not set"

T=$E2E_TROVIX_TITLE

# spaced_hex FILE OFFSET LENGTH: "0E 9C 8D 86", the bytes as Trovix's question shows them (joined
# by no-break spaces, U+00A0).
spaced_hex() { xxd -p -s "$2" -l "$3" "$1" | tr -d '\n' | tr a-f A-F | sed 's/../&\xc2\xa0/g; s/\xc2\xa0$//'; }

# The game's file as it ships: the normal values in its three areas, the test's pattern elsewhere.
file="$E2E_WORK/Game/data/pak/qb_e.pab.wpc"
e2e_make_game_file "$file" "$E2E_WORK/original"
# And a file that is not the game's: the pattern in all three areas.
other="$E2E_WORK/Inna gra/qb_e.pab.wpc"
e2e_make_file "$other" 2700000
cp "$other" "$E2E_WORK/other-original"

# expect_file PACK ARROW METER: the three areas hold these settings; nothing else has changed.
expect_file() {
  e2e_expect_bytes "$file" $PACK_OFFSET "${PACK_BYTES[$1]}"
  e2e_expect_bytes "$file" $ARROW_OFFSET "${ARROW_BYTES[$2]}"
  e2e_expect_bytes "$file" $METER_OFFSET "${METER_BYTES[$3]}"
  e2e_expect_changed_only_within "$file" "$E2E_WORK/original" $PACK_OFFSET:4 $ARROW_OFFSET:8 $METER_OFFSET:8
}

save_and_confirm() {
  e2e_click "$T" "Zapisz plik"
  e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
  e2e_close_box "$E2E_BOX_TITLE"
}

# pick CONTROL: a mouse click on an option or box, then wait until it shows as selected/ticked.
pick() {
  e2e_click "$T" "$1"
  e2e_expect_state "$T" "$1" checked=1
}

e2e_step "start: focus on \"Wczytaj plik\", selection controls greyed"
e2e_start "$TROVIX_EXE"
e2e_wait_window "$T"
e2e_expect_focus "$T" "Wczytaj plik"
e2e_expect_state "$T" "Normalne Przedmioty" enabled=0 checked=1
e2e_expect_state "$T" "Fiolet#1" enabled=0 checked=0

e2e_step "a file that is not the game's: the load asks, and No leaves the window as it was"
e2e_keys "$T" Space
e2e_open_file Open "$other"
question="Ten plik nie wygląda na plik qb_e.pab.wpc z gry:
$(e2e_winpath "$other")

Trovix sprawdził trzy miejsca, które zmienia przy zapisie:
– Przedmioty: nieznana wartość (bajty: $(spaced_hex "$other" $PACK_OFFSET 4)).
– ARROW: nieznana wartość (bajty: $(spaced_hex "$other" $ARROW_OFFSET 8)).
– METER: nieznana wartość (bajty: $(spaced_hex "$other" $METER_OFFSET 8)).

Zapisanie zmian w tym pliku może go uszkodzić. Jeśli go nie wczytasz, wszystko zostanie tak, jak było; plik qb_e.pab.wpc z gry jest w jej folderze:
Game\data\pak

Czy mimo to wczytać ten plik?"
e2e_expect_box "$E2E_BOX_TITLE" "$question" yesno-icon
# Enter gives the default answer, which must be No.
e2e_keys "$E2E_BOX_TITLE" Enter
e2e_wait_gone "$E2E_BOX_TITLE"
e2e_expect_focus "$T" "Wczytaj plik"
e2e_expect_state "$T" "Head Pak numer 4" enabled=0
e2e_expect_state "$T" "Żółty" enabled=0
e2e_expect_same "$other" "$E2E_WORK/other-original"

e2e_step "load through the open dialog, with the keyboard: the game's file, with no question"
e2e_keys "$T" Space
e2e_open_file Open "$file"
e2e_expect_state "$T" "Head Pak numer 4" enabled=1
e2e_expect_state "$T" "Żółty" enabled=1
e2e_expect_no_box "$E2E_BOX_TITLE"
e2e_expect_same "$file" "$E2E_WORK/original"

e2e_step "tab order once the selection controls are enabled"
for control in "Zapisz plik" "Normalne Przedmioty" "Mod Pak numer 1" "Zoo Pak numer 2" \
               "Quarn Pak numer 3" "About" "Normalna" "Fiolet#1" "Żółta" "Normalny" "Fiolet#2" \
               "Żółty" "Head Pak numer 4" "Wczytaj plik"; do
  e2e_keys "$T" Tab
  e2e_expect_focus "$T" "$control"
done

e2e_step "save 1: the start-up selection, saved with the keyboard"
e2e_keys "$T" Tab
e2e_expect_focus "$T" "Zapisz plik"
e2e_keys "$T" Space
e2e_expect_box "$E2E_BOX_TITLE" "Zapisano!" ok-noicon
e2e_keys "$E2E_BOX_TITLE" Enter
e2e_wait_gone "$E2E_BOX_TITLE"
expect_file normal normal normal

e2e_step "save 2: zoo pack, violet ARROW ticked with Tab and Space, yellow METER"
pick "Zoo Pak numer 2"
e2e_expect_focus "$T" "Zoo Pak numer 2"
e2e_keys "$T" Tab Tab Tab Tab  # PackQuarn, AboutButton, ArrowNormal, ArrowViolet
e2e_expect_focus "$T" "Fiolet#1"
e2e_keys "$T" Space
e2e_expect_state "$T" "Fiolet#1" checked=1
e2e_expect_state "$T" "Normalna" checked=0
pick "Żółty"
e2e_expect_state "$T" "Normalny" checked=0
save_and_confirm
expect_file zoo violet yellow

e2e_step "save 3: quarn pack, yellow ARROW, violet METER"
pick "Quarn Pak numer 3"
pick "Żółta"
e2e_expect_state "$T" "Fiolet#1" checked=0
pick "Fiolet#2"
e2e_expect_state "$T" "Żółty" checked=0
save_and_confirm
expect_file quarn yellow violet

e2e_step "save 4: head pack, ARROW group cleared (the file keeps yellow), yellow METER"
pick "Head Pak numer 4"
e2e_click "$T" "Żółta"
e2e_expect_state "$T" "Żółta" checked=0
pick "Żółty"
e2e_expect_state "$T" "Fiolet#2" checked=0
save_and_confirm
expect_file head yellow yellow

e2e_step "save 5: mod pack, violet ARROW, METER group cleared (the file keeps yellow)"
pick "Mod Pak numer 1"
pick "Fiolet#1"
e2e_click "$T" "Żółty"
e2e_expect_state "$T" "Żółty" checked=0
save_and_confirm
expect_file mod violet yellow
cp "$file" "$E2E_WORK/after-last-save"

e2e_step "a selection made but never saved: closing writes nothing"
pick "Zoo Pak numer 2"
pick "Normalna"
pick "Fiolet#2"
e2e_close_window "$T"
e2e_wait_exit
e2e_expect_same "$file" "$E2E_WORK/after-last-save"
echo "journey passed"
