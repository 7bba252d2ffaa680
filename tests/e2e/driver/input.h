// Synthetic user input through SendInput: it enters the same input queue as a real keyboard and
// mouse, so the program under test sees ordinary key and button messages on its focused control.
// Input is queued, not awaited: the program handles it in order, when it next reads its queue.
// Callers wait for the effect they expect (a focus move, a new window, a changed control).
// (AttachThreadInput would let us watch the program take a marker key, but under Wine 8 sharing
// and unsharing the input state leaves the program's modifier-key state stale: Shift and Ctrl
// stop reaching it.)
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Makes `top` the foreground window (the one that receives keys) and waits until it is.
bool BringToForeground(HWND top, DWORD timeoutMilliseconds);

// One key press with modifiers: "Tab", "Shift+Tab", "Ctrl+O", "Alt+F4", "Space", "a", "Tab*3".
// Returns the key-down/key-up events for one press and the repeat count, or nothing for an
// unknown name.
struct KeyPress {
    std::vector<INPUT> Events;
    int Repeat = 1;
};
std::optional<KeyPress> ParseKey(const std::wstring& name);
std::wstring KnownKeyNames();

bool SendEvents(const std::vector<INPUT>& events);
// Each UTF-16 unit as a KEYEVENTF_UNICODE press: reaches the focused control as WM_CHAR.
bool TypeText(const std::wstring& text);
// A left click at a screen point: the cursor moves there first, as a hand on a mouse would.
bool ClickAt(int x, int y);

}  // namespace e2e
