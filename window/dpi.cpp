#include "dpi.h"

#include "system_library.h"

namespace trovix {
namespace {

template <typename Function>
Function User32Function(const char* name) {
    return FindFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

// shcore.dll (Windows 8.1 and later), from the system folder only. Windows 7 has no such library
// and, without its loader update, rejects the flag: then there is nothing to find. (Not through
// LoadSystemLibrary, whose way round that rejection would look for it beside the exe too.)
HMODULE Shcore() {
    static const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shcore;
}

}  // namespace

UINT MonitorDpi(HMONITOR monitor) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    static const auto getDpiForMonitor = FindFunction<GetDpiForMonitorFn>(Shcore(), "GetDpiForMonitor");
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (getDpiForMonitor == nullptr || monitor == nullptr || getDpiForMonitor(monitor, EffectiveDpi, &dpiX, &dpiY) < 0)
        return 0;
    return dpiX;
}

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
    }
    // Windows 8.1 has per-monitor DPI but no GetDpiForWindow: the DPI of the window's monitor,
    // so a window opened on a monitor other than the main one is laid out for it at once.
    if (getDpiForWindow == nullptr && window != nullptr) {
        if (UINT dpi = MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return BaseDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : BaseDpi;
}

RECT OuterRectForClient(RECT client, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (adjustForDpi == nullptr || !adjustForDpi(&outer, style, FALSE, exStyle, dpi)) {
        outer = client;
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    return outer;
}

}  // namespace trovix
