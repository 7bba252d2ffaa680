#include "virtualisation_policy_win32.h"

#include <windows.h>

#include "owned_handle_win32.h"

namespace trovix {
namespace {

constexpr wchar_t PolicyKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

bool SetToZero(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD value = 1;
    DWORD size = sizeof value;
    return RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
           type == REG_DWORD && size == sizeof value && value == 0;
}

}  // namespace

bool FileVirtualisationIsOn() {
    // The 64-bit view, as the system itself reads it, whichever build asks.
    const OwnedKey policy(HKEY_LOCAL_MACHINE, PolicyKey, KEY_QUERY_VALUE | KEY_WOW64_64KEY);
    if (!policy.Get()) return true;
    return !SetToZero(policy.Get(), L"EnableLUA") && !SetToZero(policy.Get(), L"EnableVirtualization");
}

}  // namespace trovix
