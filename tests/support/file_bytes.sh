# The shell tests' helpers for the bytes of a file, every offset 0-based: put_bytes, and the
# choices' table (choice_bytes.table) as PACK_OFFSET, ARROW_OFFSET, METER_OFFSET and the arrays
# PACK_BYTES, ARROW_BYTES, METER_BYTES (upper-case hex by command-line name).

# put_bytes FILE OFFSET HEX: writes the bytes in place from the 0-based OFFSET.
put_bytes() { printf "$(sed 's/../\\x&/g' <<<"$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

declare -gA PACK_BYTES=() ARROW_BYTES=() METER_BYTES=()
while read -r row first second third; do
  case $row in
  AREA) declare -g "${first^^}_OFFSET=$second" ;;
  PACK) PACK_BYTES[$second]=$third ;;
  ARROW) ARROW_BYTES[$second]=$third ;;
  METER) METER_BYTES[$second]=$third ;;
  esac
done < <(sed -n 's/^\([A-Z]*\)(\(.*\))$/\1 \2/p' "$(dirname "${BASH_SOURCE[0]}")/choice_bytes.table" | tr -d ',')

# put_shipped_choices FILE: the values the game's file ships with (the normal ones) in its three
# areas.
put_shipped_choices() {
  put_bytes "$1" "$PACK_OFFSET" "${PACK_BYTES[normal]}"
  put_bytes "$1" "$ARROW_OFFSET" "${ARROW_BYTES[normal]}"
  put_bytes "$1" "$METER_OFFSET" "${METER_BYTES[normal]}"
}
