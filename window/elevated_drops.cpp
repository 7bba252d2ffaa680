#include "elevated_drops.h"

#include "system_library.h"

namespace trovix {

DropMessages AllowDropsIntoElevatedWindow(HWND window, bool elevated, HMODULE user32) {
    if (!elevated) return DropMessages::NotFiltered;
    using MessageFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    const auto allow = FindFunction<MessageFilterFunction>(user32, "ChangeWindowMessageFilterEx");
    if (allow == nullptr) return DropMessages::NoFilter;
    for (const UINT message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, CopyGlobalDataMessage})
        if (!allow(window, message, MSGFLT_ALLOW, nullptr)) return DropMessages::Refused;
    return DropMessages::Allowed;
}

}  // namespace trovix
