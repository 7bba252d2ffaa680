#pragma once
// Files dropped from Explorer on an elevated window. User Interface Privilege Isolation keeps the
// messages of a less trusted program (Explorer, which runs unelevated) from the windows of an
// elevated one, and a drop would never arrive: not WM_DROPFILES, nor the WM_COPYDATA and
// WM_COPYGLOBALDATA (0x0049) that carry its data from the other process. Nobody is told.

#include <windows.h>

namespace trovix {

// 0x0049: carries a drop's data between processes; the SDK's headers do not name it.
inline constexpr UINT CopyGlobalDataMessage = 0x0049;

enum class DropMessages {
    NotFiltered,  // the process is not elevated: nothing keeps them out, nothing was changed
    Allowed,      // the three are let through to the window
    NoFilter,     // the system has no ChangeWindowMessageFilterEx (before Windows 7)
    Refused,      // ChangeWindowMessageFilterEx refused one of them (GetLastError says why)
};

// When `elevated`, lets the three messages through to `window` from any program, with
// ChangeWindowMessageFilterEx looked up in `user32` (Windows 7 and later; looking it up keeps it
// off the import list).
DropMessages AllowDropsIntoElevatedWindow(HWND window, bool elevated, HMODULE user32);

}  // namespace trovix
