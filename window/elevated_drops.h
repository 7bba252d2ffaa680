#pragma once
// Files dropped from Explorer on an elevated window. User Interface Privilege Isolation keeps the
// messages of a less trusted program (Explorer, which runs unelevated) from the windows of an
// elevated one, and a drop would never arrive: not WM_DROPFILES, nor the WM_COPYDATA and
// WM_COPYGLOBALDATA (0x0049) that carry its data from the other process. Nobody is told.

#include <windows.h>

namespace trovix {

// 0x0049: carries a drop's data between processes; the SDK's headers do not name it.
inline constexpr UINT CopyGlobalDataMessage = 0x0049;

// The system library with ChangeWindowMessageFilterEx (Windows 7 and later).
inline constexpr wchar_t MessageFilterLibrary[] = L"user32.dll";

// When the process is elevated, lets the three messages through to `window` from any program,
// with ChangeWindowMessageFilterEx looked up in MessageFilterLibrary (looking it up keeps it off
// the import list). A system without it, or one that refuses, is not told of: the dialog and the
// program's argument still load a file.
void AllowDropsIntoElevatedWindow(HWND window);

namespace detail {
// Whether the process counts as elevated, in place of the system's answer; only the window's
// tests set it (tests/window/window_test_seams.h).
inline const bool* elevationStandIn = nullptr;
}  // namespace detail

}  // namespace trovix
