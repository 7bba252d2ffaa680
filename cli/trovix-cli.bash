# Bash completion of trovix-cli: its commands, the options of each, the names --pack, --arrow
# and --meter take, and files. The names come from the program itself (`trovix-cli choices`),
# so they are always those of the program being completed.
_trovix_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} option=
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "apply show choices --help -h --version -V" -- "$cur")
    return
  fi
  local command=${COMP_WORDS[1]} i
  # After "--" every word is a FILE.
  for ((i = 2; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == -- ]]; then
      [[ $command == apply || $command == show ]] || return
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
    fi
  done
  # "--pack zo", and "--pack=zo", which bash splits at the "=".
  if [[ $cur == = ]]; then
    option=$prev cur=
  elif [[ $prev == = ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  else
    option=$prev
  fi
  local area=
  case $option in
    --pack) area=pack ;;
    --arrow) area=ARROW ;;
    --meter) area=METER ;;
  esac
  if [[ -n $area && $command == apply ]]; then
    local names
    names=$("${COMP_WORDS[0]}" choices 2>/dev/null | awk -v area="$area" '$1 == area { print $2 }')
    mapfile -t COMPREPLY < <(compgen -W "$names" -- "$cur")
    return
  fi
  local options
  case $command in
    apply) options="--pack --arrow --meter --dry-run --writes --force --copy-only --json --quiet -q --help -h --" ;;
    show) options="--json --quiet -q --help -h --" ;;
    choices) options="--json --help -h" ;;
    *) return ;;
  esac
  if [[ $cur == -* || $command == choices ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _trovix_cli trovix-cli
