#include "virtual_store.h"

#include <algorithm>

namespace trovix {
namespace {

wchar_t Folded(wchar_t c) {
    if (c == L'/') return L'\\';
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

}  // namespace

bool SamePath(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return Folded(x) == Folded(y); });
}

namespace {

std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.remove_suffix(1);
    return path;
}

// The part of `file` below `root` ("Game\qb_e.pab.wpc"); empty when the file does not lie inside
// it (the root itself is not inside it).
std::wstring_view Below(std::wstring_view file, std::wstring_view root) {
    root = WithoutTrailingSeparators(root);
    if (root.empty() || file.size() <= root.size() + 1) return {};
    if (Folded(file[root.size()]) != L'\\') return {};
    if (!SamePath(file.substr(0, root.size()), root)) return {};
    return file.substr(root.size() + 1);
}

// "C:\Program Files\x" -> "Program Files\x": the path after its drive; empty for none.
std::wstring_view AfterDrive(std::wstring_view path) {
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'))
        return WithoutTrailingSeparators(path.substr(3));
    return {};
}

void AddOnce(std::vector<std::wstring>& list, std::wstring item) {
    if (std::ranges::none_of(list, [&](const std::wstring& had) { return SamePath(had, item); }))
        list.push_back(std::move(item));
}

// Service accounts (LocalSystem S-1-5-18, LocalService -19, NetworkService -20) play no game;
// user accounts, local and of a domain, are S-1-5-21-..., work or school (Entra ID) accounts
// S-1-12-1-... A key ending in ".bak" is the system's leftover of a profile it could not load.
bool IsUserAccount(std::wstring_view sid) {
    constexpr std::wstring_view backup = L".bak";
    if (sid.size() >= backup.size() && SamePath(sid.substr(sid.size() - backup.size()), backup)) return false;
    return sid.starts_with(L"S-1-5-21-") || sid.starts_with(L"S-1-12-1-");
}

// A folder the profile list names in full: "C:\..." or "\server\..."; a relative one names
// nothing certain, and is ignored.
bool IsFullPath(std::wstring_view folder) {
    const bool drive = folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/');
    const bool share =
        folder.size() >= 2 && (folder[0] == L'\\' || folder[0] == L'/') && (folder[1] == L'\\' || folder[1] == L'/');
    return drive || share;
}

}  // namespace

std::vector<std::wstring> VirtualStorePaths(std::wstring_view finalPath, const VirtualStoreLayout& layout) {
    // The deepest root that holds the file: a drive letter mapped onto a folder inside another
    // root names the file below that folder.
    const VirtualisedRoot* root = nullptr;
    std::wstring_view below;
    for (const VirtualisedRoot& candidate : layout.Roots) {
        if (AfterDrive(candidate.AsNamed).empty()) continue;
        const std::wstring_view rest = Below(finalPath, candidate.Canonical);
        if (!rest.empty() && (!root || rest.size() < below.size())) {
            root = &candidate;
            below = rest;
        }
    }
    std::vector<std::wstring> copies;
    if (!root) return copies;
    for (const std::wstring& local : layout.LocalAppData) {
        const std::wstring_view store = WithoutTrailingSeparators(local);
        if (store.empty()) continue;
        std::wstring copy(store);
        copy.append(L"\\VirtualStore\\").append(AfterDrive(root->AsNamed)).append(1, L'\\').append(below);
        std::ranges::replace(copy, L'/', L'\\');
        AddOnce(copies, std::move(copy));
    }
    return copies;
}

std::vector<std::wstring> LocalAppDataToSearch(std::wstring_view own, bool elevated,
                                               std::span<const UserProfile> profiles) {
    std::vector<std::wstring> folders;
    if (!WithoutTrailingSeparators(own).empty()) folders.emplace_back(WithoutTrailingSeparators(own));
    if (!elevated) return folders;
    for (const UserProfile& profile : profiles) {
        const std::wstring_view folder = WithoutTrailingSeparators(profile.Folder);
        if (!IsUserAccount(profile.Sid) || !IsFullPath(folder)) continue;
        AddOnce(folders, std::wstring(folder) + L"\\AppData\\Local");
    }
    return folders;
}

}  // namespace trovix
