#pragma once
// A Windows path as GetFinalPathNameByHandleW gives it (VOLUME_NAME_DOS), made comparable: the
// "\\?\" of a local path and the "\\?\UNC\" of a share put back in their usual forms.

#include <string>
#include <string_view>

namespace trovix {

// "\\?\C:\Games\x" -> "C:\Games\x", "\\?\UNC\server\share\x" -> "\\server\share\x"; any other
// text as it is.
std::wstring WithoutLongPathPrefix(std::wstring_view finalPath);

#ifdef _WIN32
// The final path of the file or folder at `path`, opened for its attributes only (shared with
// everyone) and released at once; empty when it cannot be opened or named.
std::wstring FinalPathOf(const std::wstring& path);
#endif

}  // namespace trovix
