#include "virtual_store.h"

#include <algorithm>

namespace trovix {
namespace {

wchar_t Folded(wchar_t c) {
    if (c == L'/') return L'\\';
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.remove_suffix(1);
    return path;
}

// True when `file` lies inside `root` (not the root itself): the root, a separator, something.
bool IsInside(std::wstring_view file, std::wstring_view root) {
    root = WithoutTrailingSeparators(root);
    if (root.empty() || file.size() <= root.size() + 1) return false;
    if (Folded(file[root.size()]) != L'\\') return false;
    return std::equal(root.begin(), root.end(), file.begin(),
                      [](wchar_t a, wchar_t b) { return Folded(a) == Folded(b); });
}

// "C:\Program Files\x" -> "Program Files\x": the path after its drive.
std::wstring_view AfterDrive(std::wstring_view path) {
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return path.substr(3);
    return {};
}

}  // namespace

std::optional<std::wstring> VirtualStorePath(std::wstring_view file, const VirtualisedFolders& folders) {
    const std::wstring_view store = WithoutTrailingSeparators(folders.LocalAppData);
    const std::wstring_view relative = AfterDrive(file);
    if (store.empty() || relative.empty()) return std::nullopt;
    const bool virtualised = std::ranges::any_of(
        folders.Roots, [file](const std::wstring& root) { return !AfterDrive(root).empty() && IsInside(file, root); });
    if (!virtualised) return std::nullopt;
    std::wstring copy(store);
    copy += L"\\VirtualStore\\";
    for (const wchar_t c : relative) copy += c == L'/' ? L'\\' : c;
    return copy;
}

}  // namespace trovix
