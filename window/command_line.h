#pragma once
// The file the program's command line names, split as CommandLineToArgvW splits it, without the
// shell's library (loading it would cost every start). Portable: nothing here needs Windows.

#include <optional>
#include <string>
#include <string_view>

namespace trovix {

// The file named by the first argument (as Explorer's "Open with", a drop on the exe or a
// shortcut give it); empty when there is none. The program's name comes first: it ends at the next
// quote when it starts with one, else at the first blank. After it, blanks (space, tab) separate
// arguments except inside quotes; a quote starts or ends a quoted part and is dropped, and inside
// a quoted part two quotes give one; backslashes are literal, except 2n of them before a quote
// give n (and the quote does its work) and 2n+1 give n and a literal quote.
std::optional<std::wstring> FileArgument(std::wstring_view line);

}  // namespace trovix
