#include "file_frame.h"

#include "main_window.h"
#include "window_class.h"

namespace trovix {
namespace {

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(frame, GWLP_USERDATA));
    if (owner == nullptr) return DefWindowProcW(frame, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(frame, &paint);
        owner->PaintFrame(frame, dc);
        EndPaint(frame, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: owner->PaintFrame(frame, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT: return 0;  // the frame's font follows its owner's DPI
    case WM_GETFONT: return reinterpret_cast<LRESULT>(owner->FrameFont());
    // The frame only contains its buttons: their clicks and colours are the main window's business.
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return SendMessageW(GetParent(frame), message, wParam, lParam);
    case WM_NCDESTROY: SetWindowLongPtrW(frame, GWLP_USERDATA, 0); break;
    default: break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

}  // namespace

bool RegisterFileFrameClass(HINSTANCE instance) { return RegisterWindowClass(instance, FrameProc, FileFrameClassName); }

}  // namespace trovix
