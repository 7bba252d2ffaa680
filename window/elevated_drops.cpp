#include "elevated_drops.h"

#include "process_elevation_win32.h"
#include "system_library.h"

namespace trovix {

void AllowDropsIntoElevatedWindow(HWND window) {
    const bool elevated = detail::elevationStandIn ? *detail::elevationStandIn : ProcessIsElevated();
    if (!elevated) return;  // nothing keeps the messages out
    using MessageFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    const auto allow = FindFunction<MessageFilterFunction>(LoadSystemLibrary(LibraryFile(MessageFilterLibrary)),
                                                           "ChangeWindowMessageFilterEx");
    if (allow == nullptr) return;
    // A drop needs all three: once one is refused, the others would not make it arrive.
    for (const UINT message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, CopyGlobalDataMessage})
        if (!allow(window, message, MSGFLT_ALLOW, nullptr)) return;
}

}  // namespace trovix
