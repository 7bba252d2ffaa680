#pragma once
// The frame that holds the two file buttons: a plain container window. The main window paints it
// and gives its font; it hands its buttons' clicks and colour requests on to its parent.

#include <windows.h>

namespace trovix {

inline constexpr wchar_t FileFrameClassName[] = L"TrovixFrame";

// Registers the frame's window class (again is fine). A frame is created with the MainWindow* it
// belongs to as the creation parameter.
bool RegisterFileFrameClass(HINSTANCE instance);

}  // namespace trovix
