#include "final_path.h"

namespace trovix {

std::wstring WithoutLongPathPrefix(std::wstring_view finalPath) {
    constexpr std::wstring_view share = L"\\\\?\\UNC\\";
    constexpr std::wstring_view local = L"\\\\?\\";
    if (finalPath.starts_with(share)) return L"\\\\" + std::wstring(finalPath.substr(share.size()));
    if (finalPath.starts_with(local)) return std::wstring(finalPath.substr(local.size()));
    return std::wstring(finalPath);
}

}  // namespace trovix
