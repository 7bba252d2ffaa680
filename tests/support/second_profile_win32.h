#pragma once
// Another user's profile laid out in the Wine prefix: an entry in the machine's profile list
// (HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList, 64-bit view) naming a folder,
// removed again with the folder when it goes. Wine reports every process elevated, so Trovix
// looks in every user account's VirtualStore.

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace trovix::testing_support {

class ProfileListEntry {
public:
    // `folder` is stored as given (REG_EXPAND_SZ); `made` is removed at the end when not empty.
    ProfileListEntry(std::wstring sid, const std::wstring& folder, std::filesystem::path made = {})
        : sid_(std::move(sid)), made_(std::move(made)) {
        const std::wstring key = std::wstring(ListKey) + L"\\" + sid_;
        HKEY profile = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                            &profile, nullptr) != ERROR_SUCCESS)
            return;
        added_ = RegSetValueExW(profile, L"ProfileImagePath", 0, REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE*>(folder.c_str()),
                                static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
        RegCloseKey(profile);
    }
    ~ProfileListEntry() {
        HKEY list = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ListKey, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &list) == ERROR_SUCCESS) {
            RegDeleteKeyExW(list, sid_.c_str(), KEY_WOW64_64KEY, 0);
            RegCloseKey(list);
        }
        std::error_code ignored;
        if (!made_.empty()) std::filesystem::remove_all(made_, ignored);
    }
    ProfileListEntry(const ProfileListEntry&) = delete;
    ProfileListEntry& operator=(const ProfileListEntry&) = delete;

    bool Added() const { return added_; }
    // The folder stays when the entry goes (a link left in it would lead its removal elsewhere).
    void LeaveFolder() { made_.clear(); }

private:
    static constexpr const wchar_t* ListKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    std::wstring sid_;
    std::filesystem::path made_;
    bool added_ = false;
};

}  // namespace trovix::testing_support
