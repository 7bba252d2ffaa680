#!/usr/bin/env bash
# The manual page as man shows it: rendered whole and without a warning, with the usual
# sections, every option --help lists, and the version the program gives.
#   man_page_test.sh PAGE EXE
set -u
page=$1 exe=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" 2>man.err)
status=$?
[ "$status" -eq 0 ] || fail "man -l exited with $status"
[ ! -s man.err ] || fail "man -l warned: $(cat man.err)"
rm -f man.err
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "JSON REPORT" "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$rendered" || fail "no section $section"
done
# Whole: its last line is the footer, and the last section's text comes before it.
version=$("$exe" --version)
[ "$(tail -n 1 <<<"$rendered" | awk '{print $1, $2}')" = "$version" ] ||
  fail "the footer does not name '$version': $(tail -n 1 <<<"$rendered")"
grep -q "The README of Trovix" <<<"$rendered" || fail "the last section is cut off"
# Every option the help lists is in the page.
help=$("$exe" --help)
for option in $(grep -oE -- '(^|[ ,|[])--?[a-zA-Z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-zA-Z][a-z-]*' | sort -u); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$rendered" || fail "the page lacks $option, which --help lists"
done
for code in 0 1 2 3 4; do
  sed -n '/^EXIT STATUS$/,/^FILES$/p' <<<"$rendered" | grep -qE "^ +$code +[a-z]" || fail "EXIT STATUS lacks $code"
done
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "OK"
