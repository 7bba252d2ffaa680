#pragma once
// The frame that holds the two file buttons: a plain container window. It paints itself through
// its owner, and hands its buttons' clicks and colour requests on to its parent.

#include <windows.h>

namespace trovix {

class FramePainter {
public:
    virtual void PaintFrame(HWND frame, HDC dc) = 0;
    virtual HFONT FrameFont() const = 0;

protected:
    ~FramePainter() = default;
};

inline constexpr wchar_t FileFrameClassName[] = L"TrovixFrame";

// Registers the frame's window class (again is fine). A frame is created with its FramePainter*
// as the creation parameter.
bool RegisterFileFrameClass(HINSTANCE instance);

}  // namespace trovix
