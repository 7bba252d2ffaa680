#pragma once
// Keyboard cues (the focus rectangle, underlined access keys), shown as Windows' dialogs show
// them. While "hide keyboard cues" is on (Windows' default) a top-level window starts with both
// hidden, and the dialog manager shows them at the first key that moves through the window. The
// main window handles Tab and the arrow keys itself, not through the dialog manager, so it tells
// the system itself; a mouse user sees no focus rectangle, as in any dialog.

#include <windows.h>

namespace trovix {

// Sends `window` (a top-level window) WM_CHANGEUISTATE to clear the cues that `message` shows:
// the focus for Tab, Shift+Tab and the arrow keys; the focus and the access keys for Alt.
// Nothing for any other message.
void ShowKeyboardCuesFor(HWND window, const MSG& message);

}  // namespace trovix
