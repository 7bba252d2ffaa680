#include "wine_detection_win32.h"

#include <windows.h>

namespace trovix {

bool RunsUnderWine() {
    // ntdll is in every process, so looking it up loads nothing.
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

}  // namespace trovix
