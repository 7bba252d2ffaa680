#include "user_profiles_win32.h"

#include <windows.h>

#include <optional>

#include "owned_handle_win32.h"

namespace trovix {
namespace {

constexpr wchar_t ProfileListKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// A text value of any length, as stored; none when it is missing or not text.
std::optional<std::wstring> TextValue(HKEY key, const wchar_t* name, DWORD& type) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // Room for a terminator the stored data may lack; the value may grow between the calls.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(got / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

// The text with its variables (%SystemDrive%) expanded, of any length; empty when it cannot be.
std::wstring Expanded(const std::wstring& raw) {
    const DWORD needed = ExpandEnvironmentStringsW(raw.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::wstring expanded(needed, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(raw.c_str(), expanded.data(), needed);
    if (length == 0 || length > needed) return {};
    expanded.resize(length - 1);
    return expanded;
}

// The profile's folder, with its variables expanded; empty when it has none.
std::wstring ProfileFolder(HKEY profile) {
    DWORD type = 0;
    const auto raw = TextValue(profile, L"ProfileImagePath", type);
    if (!raw) return {};
    return type == REG_EXPAND_SZ ? Expanded(*raw) : *raw;
}

}  // namespace

std::vector<UserProfile> UserProfiles() {
    std::vector<UserProfile> profiles;
    // The 64-bit view on 64-bit Windows, whichever build asks (ignored on 32-bit Windows).
    const OwnedKey list(HKEY_LOCAL_MACHINE, ProfileListKey, KEY_READ | KEY_WOW64_64KEY);
    if (!list.Get()) return profiles;
    for (DWORD index = 0;; ++index) {
        wchar_t sid[256] = {};
        DWORD length = 256;
        const LONG status = RegEnumKeyExW(list.Get(), index, sid, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;
        const OwnedKey profile(list.Get(), sid, KEY_READ | KEY_WOW64_64KEY);
        if (!profile.Get()) continue;
        profiles.push_back({sid, ProfileFolder(profile.Get())});
    }
    return profiles;
}

}  // namespace trovix
