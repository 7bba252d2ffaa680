#pragma once
// Registers a window class of the program: its procedure, the arrow cursor, no background brush
// (its windows paint everything themselves), and its icons if it has any. Registering it again is
// fine.

#include <windows.h>

namespace trovix {

inline bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name, HICON icon = nullptr,
                                HICON smallIcon = nullptr) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace trovix
