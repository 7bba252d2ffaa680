#include "keyboard_cues.h"

namespace trovix {
namespace {

// Bit 30 of a key message's lParam: the key was already down (an auto-repeat).
constexpr LPARAM KeyWasDown = LPARAM{1} << 30;

WORD CuesShownBy(const MSG& message) {
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
        case VK_TAB:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: return UISF_HIDEFOCUS;
        default: return 0;
        }
    }
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_MENU && !(message.lParam & KeyWasDown))
        return UISF_HIDEFOCUS | UISF_HIDEACCEL;
    return 0;
}

}  // namespace

void ShowKeyboardCuesFor(HWND window, const MSG& message) {
    // The top-level window's default handling passes the new state on to every child, which
    // redraws itself only when its state changes.
    if (const WORD cues = CuesShownBy(message)) SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
}

}  // namespace trovix
