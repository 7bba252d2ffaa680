#!/usr/bin/env bash
# The built trovix-cli holds no iostreams and no C++ locale: constructing the first stream sets
# the locale machinery up, which cost a tenth of a millisecond of every run and most of the size
# of the exe, and std::filesystem::path's library code brings the locale into a static program.
# Read from the exe's symbols (in a static build what is linked in, in a dynamic one what it
# calls); a stripped exe (the Windows builds) has none, so there from the messages that
# libstdc++'s stream and locale code carries.
#   no_iostreams.sh EXE
set -u
exe=$1
[ -f "$exe" ] || { echo "FAIL: no $exe"; exit 1; }
symbols=$(nm -C "$exe" 2>/dev/null)
if [ -n "$symbols" ]; then
  found=$(grep -E 'std::ios_base::Init|basic_(i|o)?stream<|basic_ios<|basic_streambuf<|std::locale::|std::filesystem::(__cxx11::)?path::' <<<"$symbols")
else
  found=$(strings -a "$exe" | grep -E 'ios_base::|basic_ios::|locale::|basic_filebuf::')
fi
if [ -n "$found" ]; then
  echo "FAIL: $exe links iostreams, the C++ locale or std::filesystem::path:"
  head -n 20 <<<"$found"
  exit 1
fi
echo "OK: no iostream, locale or filesystem path in $exe"
