#include "user_profiles_win32.h"

#include <windows.h>

namespace trovix {
namespace {

constexpr wchar_t ProfileListKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

class RegistryKeyHandle {
public:
    RegistryKeyHandle(HKEY parent, const wchar_t* path, REGSAM access) {
        if (RegOpenKeyExW(parent, path, 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKeyHandle() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKeyHandle(const RegistryKeyHandle&) = delete;
    RegistryKeyHandle& operator=(const RegistryKeyHandle&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The profile's folder, with its variables (%SystemDrive%) expanded; empty when it has none.
std::wstring ProfileFolder(HKEY profile) {
    DWORD type = 0;
    wchar_t raw[MAX_PATH + 1] = {};
    DWORD size = sizeof raw - sizeof raw[0];
    if (RegQueryValueExW(profile, L"ProfileImagePath", nullptr, &type, reinterpret_cast<BYTE*>(raw), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    raw[size / sizeof raw[0]] = L'\0';
    if (type == REG_SZ) return raw;
    wchar_t expanded[MAX_PATH + 1] = {};
    const DWORD length = ExpandEnvironmentStringsW(raw, expanded, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH + 1 ? expanded : L"";
}

}  // namespace

std::vector<UserProfile> UserProfiles() {
    std::vector<UserProfile> profiles;
    // The 64-bit view on 64-bit Windows, whichever build asks (ignored on 32-bit Windows).
    const RegistryKeyHandle list(HKEY_LOCAL_MACHINE, ProfileListKey, KEY_READ | KEY_WOW64_64KEY);
    if (!list.Get()) return profiles;
    for (DWORD index = 0;; ++index) {
        wchar_t sid[256] = {};
        DWORD length = 256;
        const LONG status = RegEnumKeyExW(list.Get(), index, sid, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;
        const RegistryKeyHandle profile(list.Get(), sid, KEY_READ | KEY_WOW64_64KEY);
        if (!profile.Get()) continue;
        profiles.push_back({sid, ProfileFolder(profile.Get())});
    }
    return profiles;
}

}  // namespace trovix
