// A helper for scripts that drive the built program from outside its process (same Wine prefix):
//   window_helper wait CAPTION    waits (up to 60 s) until a visible top-level window has CAPTION
//   window_helper close CAPTION   posts WM_CLOSE to that window, as its close box does
// Exit status 0 on success, 1 when no such window appeared.
#include <windows.h>

#include <cwchar>

namespace {

HWND FindVisibleWindow(const wchar_t* caption) {
    HWND window = FindWindowW(nullptr, caption);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

HWND WaitForWindow(const wchar_t* caption) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (HWND window = FindVisibleWindow(caption)) return window;
        Sleep(100);
    }
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: window_helper wait|close CAPTION\n");
        return 2;
    }
    HWND window = WaitForWindow(argv[2]);
    if (window == nullptr) {
        std::fwprintf(stderr, L"window_helper: no window \"%ls\"\n", argv[2]);
        return 1;
    }
    if (std::wcscmp(argv[1], L"close") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
}
