#pragma once
// Records the BN_CLICKED notifications that reach the window's window procedure, by subclassing the
// window for the recorder's lifetime. Clicks of the push buttons are recorded and not passed on,
// so their commands (dialogs, message boxes) do not run; every other message goes on to the window.

#include <windows.h>

#include <vector>

#include "control_table.h"

namespace trovix::testing_support {

class ClickRecorder {
public:
    explicit ClickRecorder(HWND window) : window_(window) {
        clicks_.clear();
        original_ =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Record)));
    }
    ~ClickRecorder() {
        if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
    ClickRecorder(const ClickRecorder&) = delete;
    ClickRecorder& operator=(const ClickRecorder&) = delete;

    const std::vector<ControlId>& Clicks() const { return clicks_; }

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            const auto id = static_cast<ControlId>(LOWORD(wParam));
            clicks_.push_back(id);
            if (ControlRow(id).Kind == ControlKind::PushButton) return 0;
        }
        return CallWindowProcW(original_, window, message, wParam, lParam);
    }

    HWND window_;
    static inline WNDPROC original_ = nullptr;
    static inline std::vector<ControlId> clicks_;
};

}  // namespace trovix::testing_support
