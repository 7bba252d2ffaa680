/* The least program with the window's windowed controls, which scripts/bench times the window's
   start against: the least window (least_window.c) with the same buttons, options, boxes and
   frame, in the same places, with the same captions, in the three fonts the window asks for,
   made once at start. No fitting of fonts, no painted labels or lines, no colours. The controls
   come from least_controls_table.h, which least_controls_table prints from the control table. */
#include <windows.h>

enum LeastKind { LEAST_PUSH_BUTTON, LEAST_OPTION_BUTTON, LEAST_CHECK_BOX, LEAST_FRAME };
struct LeastFont {
    const wchar_t* face;
    int centipoints;
    int bold;
    int charset;
};
struct LeastRect {
    int left, top, width, height;
};
struct LeastControl {
    int id, parent;
    enum LeastKind kind;
    const wchar_t* caption;
    struct LeastRect place;
    int font, visible, enabled, checked, group;
};
#include "least_controls_table.h"

#ifdef LEAST_START_STEPS
/* Built with LEAST_START_STEPS (scripts/bench's steps): the time since the process was created at
   each step, appended to start_steps.txt once the window is shown, as window/start_steps.h does
   for Trovix. */
static char steps[1024] = "program least\n";
static int stepsLength = 14;
static void MarkStartStep(const char* step) {
    FILETIME created, exited, kernel, user, now;
    ULARGE_INTEGER a, b;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    a.LowPart = created.dwLowDateTime;
    a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    stepsLength += wsprintfA(steps + stepsLength, "%s %lu\n", step, (unsigned long)((b.QuadPart - a.QuadPart) / 10));
}
static void EndStartSteps(void) {
    DWORD written;
    HANDLE file;
    stepsLength += wsprintfA(steps + stepsLength, "--\n");
    file = CreateFileW(L"start_steps.txt", FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    WriteFile(file, steps, (DWORD)stepsLength, &written, NULL);
    CloseHandle(file);
}
#else
#define MarkStartStep(step)
#define EndStartSteps()
#endif

#ifdef __cplusplus
/* Built as C++ the way Trovix is built (scripts/bench's least_controls_runtime): the same toolchain,
   flags and C++ runtime, its exceptions and strings linked and set up at start like Trovix's. */
#include <stdexcept>
#include <string>
static int UsesTheRuntime(const wchar_t* command) {
    try {
        if (command[0] == L'\x01') throw std::runtime_error(std::string("never thrown"));
    } catch (const std::exception& error) {
        return error.what()[0];
    }
    return 0;
}
#endif

#define COUNT(a) (sizeof(a) / sizeof(a)[0])
static int Pixels(int twips) { return MulDiv(twips, 96, 1440); }

static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

static DWORD StyleOf(const struct LeastControl* c) {
    DWORD style = WS_CHILD | (c->visible ? WS_VISIBLE : 0) | (c->enabled ? 0 : WS_DISABLED);
    switch (c->kind) {
    case LEAST_PUSH_BUTTON: return style | WS_TABSTOP | BS_PUSHBUTTON;
    case LEAST_OPTION_BUTTON: return style | WS_TABSTOP | BS_RADIOBUTTON | (c->group ? WS_GROUP : 0);
    case LEAST_CHECK_BOX: return style | WS_TABSTOP | BS_AUTOCHECKBOX;
    case LEAST_FRAME: return style | BS_GROUPBOX;
    }
    return style;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prev, PWSTR cmd, int show) {
    WNDCLASSW wc = {0};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT r = {0, 0, 0, 0};
    HFONT fonts[COUNT(LEAST_FONTS)];
    HWND windows[COUNT(LEAST_CONTROLS)];
    HWND main;
    MSG msg;
    size_t i, k;
    (void)prev;
    (void)cmd;
#ifdef __cplusplus
    if (UsesTheRuntime(GetCommandLineW()) != 0) return 1;
#endif
    MarkStartStep("main");
    r.right = Pixels(LEAST_CLIENT_WIDTH_TWIPS);
    r.bottom = Pixels(LEAST_CLIENT_HEIGHT_TWIPS);
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(NULL, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"LeastControls";
    RegisterClassW(&wc);
    MarkStartStep("classes");
    AdjustWindowRect(&r, style, FALSE);
    main = CreateWindowW(L"LeastControls", L"Least controls", style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                         r.bottom - r.top, NULL, NULL, instance, NULL);
    MarkStartStep("main-window");
    for (i = 0; i < COUNT(LEAST_FONTS); ++i) {
        const struct LeastFont* f = &LEAST_FONTS[i];
        fonts[i] = CreateFontW(-MulDiv(f->centipoints, 96, 7200), 0, 0, 0, f->bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                               (BYTE)f->charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, f->face);
    }
    MarkStartStep("fonts");
    /* The table lists a parent before its children. */
    for (i = 0; i < COUNT(LEAST_CONTROLS); ++i) {
        const struct LeastControl* c = &LEAST_CONTROLS[i];
        HWND parent = main;
        for (k = 0; k < i; ++k)
            if (LEAST_CONTROLS[k].id == c->parent) parent = windows[k];
        windows[i] = CreateWindowExW(0, L"BUTTON", c->caption, StyleOf(c), Pixels(c->place.left), Pixels(c->place.top),
                                     Pixels(c->place.left + c->place.width) - Pixels(c->place.left),
                                     Pixels(c->place.top + c->place.height) - Pixels(c->place.top), parent,
                                     (HMENU)(INT_PTR)c->id, instance, NULL);
        SendMessageW(windows[i], WM_SETFONT, (WPARAM)fonts[c->font], FALSE);
        if (c->checked) SendMessageW(windows[i], BM_SETCHECK, BST_CHECKED, 0);
    }
    MarkStartStep("controls");
    ShowWindow(main, show);
    MarkStartStep("shown");
    EndStartSteps();
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    for (i = 0; i < COUNT(LEAST_FONTS); ++i) DeleteObject(fonts[i]);
    return 0;
}
