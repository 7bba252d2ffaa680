#include "final_path.h"

namespace trovix {

std::wstring WithoutLongPathPrefix(std::wstring_view finalPath) {
    constexpr std::wstring_view share = L"\\\\?\\UNC\\";
    constexpr std::wstring_view local = L"\\\\?\\";
    std::wstring path(finalPath);
    // A share keeps two backslashes before its server: "\\?\UNC\server" -> "\\server".
    if (finalPath.starts_with(share))
        path.erase(0, share.size() - 2)[0] = L'\\';
    else if (finalPath.starts_with(local))
        path.erase(0, local.size());
    return path;
}

}  // namespace trovix
