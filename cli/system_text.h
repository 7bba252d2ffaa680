#pragma once
// Where the command line meets the system's text: argument paths and error descriptions.
// The program works in UTF-8; on Windows paths and system messages are UTF-16.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "patch_writer.h"

namespace trovix::cli {

// The folder separator a user types after a file's name by mistake ("file.wpc/").
#ifdef _WIN32
inline constexpr char PathSeparator[] = "\\";
#else
inline constexpr char PathSeparator[] = "/";
#endif

// The file an argument names, in the system's own form (no std::filesystem::path object, whose
// library code brings the C++ locale along). On Windows the UTF-8 text is widened, so any Unicode
// name works.
NativePath PathFromArgument(const std::string& argument);

// A path the system gave (a VirtualStore copy's) as text to show: UTF-8 on Windows, where a
// name no UTF-8 can hold (an unpaired surrogate) shows U+FFFD; the bytes themselves elsewhere.
std::string TextOfPath(const NativePath& path);

// The full path of the file an argument names, in UTF-8: a relative one is taken from the
// working folder (symbolic links are not resolved).
std::string FullPathOf(const std::string& argument);

// The system's own description of an error code from the patch writer (errno natively,
// GetLastError() on Windows), in UTF-8 and without a final full stop.
std::string SystemMessage(std::uint32_t code);

#ifdef _WIN32
std::string Utf8FromWide(std::wstring_view text);
// Empty when `text` does not convert: an unpaired surrogate has no UTF-8 form.
std::optional<std::string> StrictUtf8FromWide(std::wstring_view text);
#endif

}  // namespace trovix::cli
