#pragma once
// Paths between the command line's text and the system's form. The program works in UTF-8; on
// Windows paths are UTF-16, elsewhere bytes that pass through as given.

#include <optional>
#include <string>
#include <string_view>

#include "native_path.h"

namespace trovix::cli {

// The file an argument names, in the system's own form (no std::filesystem::path object, whose
// library code brings the C++ locale along). On Windows the UTF-8 text is widened, so any Unicode
// name works.
NativePath PathFromArgument(const std::string& argument);

// A path in the system's form as text to show: UTF-8 on Windows, where a name no UTF-8 can hold
// (an unpaired surrogate) shows U+FFFD; the bytes themselves elsewhere.
std::string TextOfPath(const NativePath& path);

// The full path as text to show: a relative one is taken from the working folder (symbolic
// links are not resolved).
std::string FullPathText(const NativePath& path);

#ifdef _WIN32
std::string Utf8FromWide(std::wstring_view text);
// Empty when `text` does not convert: an unpaired surrogate has no UTF-8 form.
std::optional<std::string> StrictUtf8FromWide(std::wstring_view text);
#endif

}  // namespace trovix::cli
