#include "long_path_win32.h"

#include <windows.h>

#include "process_environment_win32.h"

namespace trovix {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring PathForFileFunctions(const std::wstring& path) {
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == L'?' || path[2] == L'.') &&
        IsSeparator(path[3]))
        return path;
    std::wstring full = FullPath(path);
    if (full.size() < MAX_PATH) return path;
    if (full.starts_with(L"\\\\")) return full.replace(0, 2, L"\\\\?\\UNC\\");
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return full.insert(0, L"\\\\?\\");
    return path;  // no form the prefix takes (the system made no full path of it)
}

}  // namespace trovix
