#pragma once
// DPI helpers: twips and pixels at a window's DPI. The per-monitor calls are looked up
// at run time, so the program still starts on systems without them.

#include <windows.h>

namespace trovix {

inline constexpr UINT BaseDpi = 96;
inline constexpr int TwipsPerInch = 1440;

// The DPI the window is drawn at: GetDpiForWindow where it exists (Windows 10 1607 and later),
// else its monitor's (MonitorDpi; Windows 8.1), else the screen's LOGPIXELSX.
UINT WindowDpi(HWND window);

// The monitor's effective DPI from GetDpiForMonitor, looked up in shcore.dll at run time; 0
// where the system has no such function (before Windows 8.1) or it fails.
UINT MonitorDpi(HMONITOR monitor);

inline int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), TwipsPerInch); }

// Pixels at 96 dpi scaled to `dpi` (line widths and similar fixed pixel sizes).
inline int ScalePixels(int pixelsAt96, UINT dpi) { return MulDiv(pixelsAt96, static_cast<int>(dpi), BaseDpi); }

// The outer rectangle for a client rectangle, with the frame metrics of `dpi` where the system
// offers AdjustWindowRectExForDpi.
RECT OuterRectForClient(RECT client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace trovix
