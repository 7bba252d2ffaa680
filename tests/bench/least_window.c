/* The least window, which scripts/bench times the window's start against: a plain class, the
   program's style and client size (CLIENT_WIDTH and CLIENT_HEIGHT in pixels, given when it is
   built), no controls. */
#include <windows.h>
static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prev, PWSTR cmd, int show) {
    WNDCLASSW wc = {0};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT r = {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    MSG msg;
    (void)prev;
    (void)cmd;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(NULL, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"LeastWindow";
    RegisterClassW(&wc);
    AdjustWindowRect(&r, style, FALSE);
    ShowWindow(CreateWindowW(L"LeastWindow", L"Least window", style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                             r.bottom - r.top, NULL, NULL, instance, NULL),
               show);
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
