#pragma once
// Reads the window as the system shows it: a windowed control through its own window (found by its
// ID under its parent, as any program could find it), its state through the messages and calls
// Windows answers for it; the window's DPI from the size of its client area. Labels and lines,
// which have no window, and the loaded files, which no control shows, come from the window's two
// views of them (MainWindow::Painted, MainWindow::Loaded).

#include <windows.h>

#include <string>
#include <vector>

#include "control_table.h"
#include "main_window.h"

namespace trovix::testing_support {

class WindowProbe {
public:
    explicit WindowProbe(const MainWindow& window) : window_(window) {}

    HWND Window() const { return window_.Handle(); }

    // The control's window; nullptr for labels and lines.
    HWND Control(ControlId id) const {
        const ControlId parent = ControlRow(id).Parent;
        const HWND parentWindow = parent == ControlId::None ? Window() : Control(parent);
        return parentWindow == nullptr ? nullptr : GetDlgItem(parentWindow, static_cast<int>(id));
    }

    bool IsEnabled(ControlId id) const { return IsWindowEnabled(Control(id)) != FALSE; }

    // As a user disables a control: through its window, as the window itself does.
    void SetEnabled(ControlId id, bool enabled) const { EnableWindow(Control(id), enabled); }

    bool IsVisible(ControlId id) const {
        const HWND control = Control(id);
        if (control == nullptr) return window_.Painted(id).Visible;
        return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
    }

    std::wstring Caption(ControlId id) const {
        const HWND control = Control(id);
        if (control == nullptr) return window_.Painted(id).Caption;
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    HFONT Font(ControlId id) const {
        const HWND control = Control(id);
        if (control == nullptr) return window_.Painted(id).Font;
        return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    }

    // In its parent's client coordinates, in pixels.
    RECT Rect(ControlId id) const {
        const HWND control = Control(id);
        if (control == nullptr) return window_.Painted(id).Rect;
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // The DPI the window is laid out at: its client area is ClientWidthTwips wide at every DPI,
    // more than 7 pixels a dot per inch, so the width gives the DPI back exactly.
    UINT Dpi() const {
        RECT client{};
        GetClientRect(Window(), &client);
        return static_cast<UINT>(MulDiv(client.right, 1440, ClientWidthTwips));
    }

    std::wstring LoadedFilePath() const { return window_.Loaded().Path; }
    std::vector<std::wstring> VirtualStoreCopies() const { return window_.Loaded().Copies; }
    bool SavesCopiesOnly() const { return window_.Loaded().CopiesOnly; }

private:
    const MainWindow& window_;
};

}  // namespace trovix::testing_support
