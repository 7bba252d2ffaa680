// Keyboard navigation of the main window. The tab order is the control table's own, not the
// stacking order (which decides what covers what), so Tab is handled here rather than by the
// dialog manager; the arrow keys move the selection within the option group; Enter presses the
// focused push button, as in a dialog.
#include <algorithm>

#include "keyboard_cues.h"
#include "main_window.h"

namespace trovix {
namespace {

bool CanFocusNow(HWND control) { return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control); }

// WM_KEYDOWN's flag for a key that was already down: a repeat of a held key.
constexpr LPARAM KeyWasDown = LPARAM{1} << 30;

}  // namespace

bool MainWindow::HandleNavigationKey(const MSG& message) {
    if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    ShowKeyboardCuesFor(window_, message);
    if (message.message != WM_KEYDOWN) return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;

    const ControlState* focused = StateOfWindow(GetFocus());
    switch (message.wParam) {
    case VK_TAB: MoveFocusInTabOrder(GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (focused == nullptr || focused->Spec->Kind != ControlKind::OptionButton) return false;
        MoveInOptionGroup(focused->Spec->Id, message.wParam == VK_RIGHT || message.wParam == VK_DOWN ? 1 : -1);
        return true;
    case VK_RETURN:  // the main keyboard's and the keypad's alike
        // Once per press: a held key repeats, and the command's own box takes the repeats anyway.
        // On an option or a check box Enter does nothing, as Space already chooses there.
        if (focused != nullptr && focused->Spec->Kind == ControlKind::PushButton && (message.lParam & KeyWasDown) == 0)
            SendMessageW(focused->Window, BM_CLICK, 0, 0);
        return true;
    default: return false;
    }
}

void MainWindow::MoveFocusInTabOrder(int step) {
    const std::span<const ControlId> stops = TabOrder();
    const int count = static_cast<int>(stops.size());
    const ControlState* focused = StateOfWindow(GetFocus());
    int position = step > 0 ? -1 : count;  // nothing focused: start from the first (or last)
    if (focused != nullptr) {
        const auto current = std::ranges::find(stops, focused->Spec->Id);
        if (current != stops.end()) position = static_cast<int>(current - stops.begin());
    }
    for (int tried = 0; tried < count; ++tried) {
        position = ((position + step) % count + count) % count;
        HWND candidate = Control(stops[static_cast<std::size_t>(position)]);
        if (CanFocusNow(candidate)) {
            FocusWithoutClick(candidate);
            return;
        }
    }
}

void MainWindow::MoveInOptionGroup(ControlId focused, int step) {
    // As for a group of automatic radio buttons: the next usable option in the group, wrapping
    // round, takes the focus and becomes the selected one.
    const std::span<const ControlId> group = OptionGroup();
    const int count = static_cast<int>(group.size());
    const auto current = std::ranges::find(group, focused);
    if (current == group.end()) return;
    int position = static_cast<int>(current - group.begin());
    for (int tried = 1; tried < count; ++tried) {
        position = ((position + step) % count + count) % count;
        const ControlId candidate = group[static_cast<std::size_t>(position)];
        if (CanFocusNow(Control(candidate))) {
            FocusWithoutClick(Control(candidate));
            SelectOption(candidate);
            return;
        }
    }
}

void MainWindow::FocusWithoutClick(HWND control) {
    movingFocus_ = true;
    SetFocus(control);
    movingFocus_ = false;
}

HWND MainWindow::FirstTabStop() const {
    for (const ControlId stop : TabOrder()) {
        if (HWND control = Control(stop); CanFocusNow(control)) return control;
    }
    return nullptr;
}

}  // namespace trovix
