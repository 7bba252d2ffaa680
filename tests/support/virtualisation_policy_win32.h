#pragma once
// The machine's UAC policy in the Wine prefix's registry (the key
// HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System, 64-bit view), set for as long as a PolicyValue lives
// and put back after. Wine's prefixes have EnableLUA = 0, as a machine with UAC off does, where Windows virtualises no
// file: tests that lay VirtualStore copies out set it to 1 (UacOn), as Windows with UAC on has it. Tests that change it
// share the CTest resource "second_drive".

#include <windows.h>

#include <optional>

namespace trovix::testing_support {

class PolicyValue {
public:
    PolicyValue(const wchar_t* name, DWORD value) : name_(name) {
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Key, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_64KEY,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        DWORD type = 0, old = 0, size = sizeof old;
        if (RegQueryValueExW(key_, name_, nullptr, &type, reinterpret_cast<BYTE*>(&old), &size) == ERROR_SUCCESS &&
            type == REG_DWORD)
            old_ = old;
        set_ = RegSetValueExW(key_, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
               ERROR_SUCCESS;
    }
    ~PolicyValue() {
        if (!key_) return;
        if (old_)
            RegSetValueExW(key_, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*old_), sizeof *old_);
        else
            RegDeleteValueW(key_, name_);
        RegCloseKey(key_);
    }
    PolicyValue(const PolicyValue&) = delete;
    PolicyValue& operator=(const PolicyValue&) = delete;

    // Whether the value was set: a test asserts it.
    bool Set() const { return set_; }

private:
    static constexpr const wchar_t* Key = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    const wchar_t* name_;
    HKEY key_ = nullptr;
    std::optional<DWORD> old_;
    bool set_ = false;
};

// UAC on, as on a Windows machine whose programs' files may be virtualised.
class UacOn : public PolicyValue {
public:
    UacOn() : PolicyValue(L"EnableLUA", 1) {}
};

}  // namespace trovix::testing_support
