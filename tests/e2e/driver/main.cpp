// e2e_driver: drives a running Windows program from outside, as its user would, for the
// end-to-end scripts. Run it under the same Wine prefix and display as the program under test;
// it sees that program's windows, reads their controls and sends keyboard and mouse input.
//
//   e2e_driver [--timeout=MS] COMMAND ARGS...
//
// Every command that names a window waits for it (up to the timeout, 10 s unless given). Output
// is one record per line, fields separated by tabs, texts in UTF-8 with \t \n \r \\ escaped.
// Exit status: 0 done, 1 failed or timed out (with a message on stderr), 2 wrong usage.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input.h"
#include "text.h"
#include "window_query.h"

namespace {

using e2e::ControlInfo;
using e2e::Narrow;
using e2e::WriteOut;

// Pause between two probes in PollFor. The time a probe itself takes comes on top of it.
constexpr DWORD PollMilliseconds = 20;
constexpr int OkButtonId = IDOK;
// Ids of the two boxes that CmdDialog looks up. A window that lacks either one is not treated as a
// file dialog.
constexpr int FileNameBoxId = 1148;
constexpr int FileTypeBoxId = 1136;

// Set at most once, by wmain from --timeout, before a command runs. Each wait takes the full
// amount for itself, so a command that waits for a window and then for a control in it can last
// about twice as long.
DWORD commandTimeoutMilliseconds = 10000;

// Thrown by Fail and caught in wmain, which prints Message after the command's name on stderr and
// exits with 1.
struct Failure {
    std::string Message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

// Thrown for arguments whose form is wrong although their number is right, such as "id=abc". wmain
// answers with the usage text and exit status 2.
struct Usage {};

// The signed difference keeps this right when the tick count wraps past zero: with a deadline of
// 0x00000010 and a current tick of 0xFFFFFFF0 it is -32, so not yet past. It holds for spans below
// 2^31 ms, about 24 days; the nine digits ParseNumber allows stay under 12 days.
bool PastDeadline(DWORD deadline) { return static_cast<LONG>(GetTickCount() - deadline) >= 0; }

// Polls `probe` until it gives a value or the timeout runs out.
template <typename T>
std::optional<T> PollFor(DWORD timeoutMilliseconds, const std::function<std::optional<T>()>& probe) {
    const DWORD deadline = GetTickCount() + timeoutMilliseconds;
    for (;;) {
        // The probe runs before the deadline is looked at, so a timeout of 0 still gives one try,
        // and the last sleep is followed by one more probe. An exception thrown by the probe ends
        // the wait at once.
        if (auto found = probe()) return found;
        if (PastDeadline(deadline)) return std::nullopt;
        Sleep(PollMilliseconds);
    }
}

std::optional<DWORD> ParseNumber(const std::wstring& text) {
    // Nine digits give at most 999999999, which fits an int, so _wtoi below cannot overflow.
    // Signs, spaces and empty text give no value instead of 0.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
    }
    return static_cast<DWORD>(_wtoi(text.c_str()));
}

HWND WaitWindow(const std::wstring& title, DWORD timeoutMilliseconds) {
    const auto found = PollFor<HWND>(timeoutMilliseconds, [&]() -> std::optional<HWND> {
        const auto windows = e2e::TopLevelWindows(title);
        if (windows.empty()) return std::nullopt;
        // The list runs from the topmost window down, so among several windows with the same title
        // the one in front is taken.
        return windows.front();
    });
    if (!found)
        Fail("no visible window titled \"" + Narrow(title) + "\" within " + std::to_string(timeoutMilliseconds) +
             " ms");
    return *found;
}

// A control named by "id=N", by "class=NAME" (the first of that class) or by its caption with
// an optional "#n" (the n-th such control, counted left to right, then top to bottom).
std::optional<ControlInfo> FindControl(HWND top, const std::wstring& selector) {
    // The prefixes are tested before captions, so a control whose caption itself starts with "id="
    // or "class=" cannot be named by that caption.
    if (selector.rfind(L"id=", 0) == 0) {
        const auto id = ParseNumber(selector.substr(3));
        // Thrown from inside RequireControl's polling, this ends the command immediately, since
        // waiting cannot mend a malformed number.
        if (!id) throw Usage{};
        return e2e::ControlWithId(top, static_cast<int>(*id));
    }
    if (selector.rfind(L"class=", 0) == 0) {
        for (const HWND child : e2e::Descendants(top)) {
            if (e2e::ClassName(child) == selector.substr(6)) return e2e::Describe(child);
        }
        return std::nullopt;
    }
    std::wstring caption = selector;
    size_t index = 1;
    // Only the last '#' counts, and only with a number of at least 1 after it. "Fiolet#2" gives
    // caption "Fiolet" and index 2, while "C#" and "Item#0" stay whole captions with index 1. A
    // caption that really ends in "#2" is reached by adding a number: "Item#2#1".
    const size_t hash = selector.rfind(L'#');
    if (hash != std::wstring::npos) {
        if (const auto n = ParseNumber(selector.substr(hash + 1)); n && *n >= 1) {
            caption = selector.substr(0, hash);
            index = *n;
        }
    }
    const auto matching = e2e::ControlsWithCaption(top, caption);
    // Too few matches count as not found yet, so a caller that polls goes on waiting until the
    // n-th control appears.
    if (matching.size() < index) return std::nullopt;
    return matching[index - 1];
}

// Searches afresh on every poll, so it also finds a control that the program creates after its
// window is shown. The state returned is that of the poll that found it; it is not updated later.
ControlInfo RequireControl(HWND top, const std::wstring& selector) {
    const auto found = PollFor<ControlInfo>(commandTimeoutMilliseconds, [&] { return FindControl(top, selector); });
    if (!found) Fail("no control \"" + Narrow(selector) + "\" in the window");
    return *found;
}

std::string WindowLine(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    // The client area's own (0,0) turned into screen coordinates. GetClientRect gives left and top
    // as 0, so client.right and client.bottom printed below are its width and height, while the
    // outer rectangle is in screen coordinates.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, "\t%lu\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t", processId, outer.left,
                  outer.top, outer.right, outer.bottom, origin.x, origin.y, client.right, client.bottom);
    // The numbers text begins and ends with a tab, so the handle and the class name need no
    // separators of their own here.
    return "window\t" + e2e::FormatHandle(window) + numbers + e2e::EscapeField(e2e::ClassName(window)) + "\t" +
           e2e::EscapeField(e2e::WindowText(window)) + "\n";
}

// What a state check compares: "enabled=1", "visible=0", "checked=1", "caption=Text".
struct Expectation {
    std::wstring Key;
    std::wstring Value;
};

// Gives the value as text, so that it can be compared with the right side of KEY=VALUE exactly as
// typed. A control that is neither a check box nor an option button has "-1" for "checked". An
// unknown key counts as wrong usage.
std::wstring Actual(const ControlInfo& info, const std::wstring& key) {
    if (key == L"enabled") return info.Enabled ? L"1" : L"0";
    if (key == L"visible") return info.Visible ? L"1" : L"0";
    if (key == L"checked") return std::to_wstring(info.Checked);
    if (key == L"caption") return info.Caption;
    throw Usage{};
}

void SendKeyNames(HWND top, const std::vector<std::wstring>& names) {
    // All names are parsed before the window is brought forward or any key is sent, so a misspelt
    // name late in the list leaves the program untouched.
    std::vector<e2e::KeyPress> presses;
    for (const auto& name : names) {
        auto press = e2e::ParseKey(name);
        if (!press) Fail("unknown key \"" + Narrow(name) + "\"; known: " + Narrow(e2e::KnownKeyNames()));
        presses.push_back(std::move(*press));
    }
    if (!e2e::BringToForeground(top, commandTimeoutMilliseconds)) Fail("the window did not come to the foreground");
    for (const auto& press : presses) {
        // Repeat sends the same event list again, each round as a separate SendEvents call. A
        // refusal part way leaves the earlier presses delivered.
        for (int i = 0; i < press.Repeat; ++i) {
            if (!e2e::SendEvents(press.Events)) Fail("SendInput refused the keys");
        }
    }
}

// The screen point of the close box: the title-bar point the window itself reports as HTCLOSE.
std::optional<POINT> CloseBoxPoint(HWND top) {
    RECT outer{};
    GetWindowRect(top, &outer);
    POINT client{0, 0};
    ClientToScreen(top, &client);
    // Covers the rows above the client area, each from the right edge leftwards, and stops at the
    // first point that answers HTCLOSE. That point lies on the box's top row at its right end,
    // which is why the walks below go only left and down.
    for (LONG y = outer.top + 1; y < client.y; ++y) {
        for (LONG x = outer.right - 1; x > outer.left; --x) {
            // Starts at 0, which is HTNOWHERE, so a window that gives no answer does not look like
            // a hit. WM_NCHITTEST takes screen coordinates, hence no conversion of x and y.
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(top, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit);
            if (hit == HTCLOSE) {
                // Aim at the middle of the box: walk on to its left and bottom edges.
                LONG left = x;
                while (left > outer.left) {
                    SendMessageTimeoutW(top, WM_NCHITTEST, 0, MAKELPARAM(left - 1, y), SMTO_ABORTIFHUNG, 2000, &hit);
                    if (hit != HTCLOSE) break;
                    --left;
                }
                LONG bottom = y;
                while (bottom + 1 < client.y) {
                    SendMessageTimeoutW(top, WM_NCHITTEST, 0, MAKELPARAM(x, bottom + 1), SMTO_ABORTIFHUNG, 2000, &hit);
                    if (hit != HTCLOSE) break;
                    ++bottom;
                }
                // With x = 790, left = 770, y = 5 and bottom = 24 this gives (780, 14).
                return POINT{(left + x) / 2, (y + bottom) / 2};
            }
        }
    }
    return std::nullopt;
}

using Args = std::vector<std::wstring>;

// A command's own trailing MS argument takes precedence over --timeout, for that command's wait
// only. Text that is not a plain number is wrong usage.
DWORD OptionalTimeout(const Args& args, size_t at) {
    if (args.size() <= at) return commandTimeoutMilliseconds;
    const auto value = ParseNumber(args[at]);
    if (!value) throw Usage{};
    return *value;
}

void CmdWindows(const Args&) {
    for (const HWND window : e2e::AllTopLevelWindows()) WriteOut(WindowLine(window));
}

void CmdForeground(const Args&) {
    const HWND window = GetForegroundWindow();
    // There can be no foreground window for a moment while activation passes from one window to
    // another. This command looks once and does not wait.
    if (window == nullptr) Fail("no foreground window");
    WriteOut(WindowLine(window));
}

void CmdWaitWindow(const Args& args) { WriteOut(WindowLine(WaitWindow(args[0], OptionalTimeout(args, 1)))); }

void CmdWaitGone(const Args& args) {
    const DWORD timeout = OptionalTimeout(args, 1);
    const auto gone = PollFor<bool>(timeout, [&]() -> std::optional<bool> {
        // Only visible windows with exactly this caption are listed, so a window that was hidden
        // or has changed its title counts as gone too.
        if (e2e::TopLevelWindows(args[0]).empty()) return true;
        return std::nullopt;
    });
    if (!gone) Fail("the window \"" + Narrow(args[0]) + "\" is still there after " + std::to_string(timeout) + " ms");
    WriteOut("gone\t" + e2e::EscapeField(args[0]) + "\n");
}

void CmdControls(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // Descendants does not filter, so hidden controls are printed as well; their visible field is
    // 0.
    for (const HWND child : e2e::Descendants(top)) WriteOut(e2e::FormatControl(e2e::Describe(child)));
}

void CmdControl(const Args& args) {
    WriteOut(e2e::FormatControl(RequireControl(WaitWindow(args[0], commandTimeoutMilliseconds), args[1])));
}

// wait-state TITLE SELECTOR KEY=VALUE...: waits until the control shows every value.
void CmdWaitState(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    std::vector<Expectation> expected;
    for (size_t i = 2; i < args.size(); ++i) {
        // Split at the first '=', so the value may contain more of them: "caption=a=b" expects the
        // caption "a=b". An empty value is allowed and matches an empty caption.
        const size_t equals = args[i].find(L'=');
        if (equals == std::wstring::npos) throw Usage{};
        expected.push_back({args[i].substr(0, equals), args[i].substr(equals + 1)});
    }
    if (expected.empty()) throw Usage{};
    // Waits for the control to exist first, which gives `last` a reading for the failure message.
    // The wait for its state then starts with a fresh timeout.
    ControlInfo last = RequireControl(top, args[1]);
    const auto matched = PollFor<ControlInfo>(commandTimeoutMilliseconds, [&]() -> std::optional<ControlInfo> {
        // When a pass does not find the control, the previous reading stays, so a failure can
        // still report what was seen last.
        if (auto now = FindControl(top, args[1])) last = *now;
        // All values must hold in the same reading; matches from different polls do not add up.
        for (const auto& e : expected) {
            if (Actual(last, e.Key) != e.Value) return std::nullopt;
        }
        return last;
    });
    if (!matched) {
        std::string differences;
        // Works from the last reading without asking the program again, and names only the keys
        // that still differ.
        for (const auto& e : expected) {
            const std::wstring actual = Actual(last, e.Key);
            if (actual != e.Value) {
                differences += " " + Narrow(e.Key) + ": expected \"" + e2e::EscapeField(e.Value) + "\", found \"" +
                               e2e::EscapeField(actual) + "\";";
            }
        }
        Fail("control \"" + Narrow(args[1]) + "\" after " + std::to_string(commandTimeoutMilliseconds) +
             " ms:" + differences);
    }
    WriteOut(e2e::FormatControl(*matched));
}

void CmdFocus(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // Reads the focus once, without polling. After input that moves the focus, wait-focus is the
    // command that allows for the delay.
    const auto focused = e2e::FocusedControl(top);
    if (!focused) Fail("no control of the window's thread has the focus");
    WriteOut(e2e::FormatControl(e2e::Describe(*focused)));
}

// wait-focus TITLE SELECTOR: waits until that control holds the keyboard focus.
void CmdWaitFocus(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // The selector is resolved once; the loop then compares window handles, not captions or ids.
    const ControlInfo wanted = RequireControl(top, args[1]);
    std::optional<HWND> last;
    const auto reached = PollFor<bool>(commandTimeoutMilliseconds, [&]() -> std::optional<bool> {
        // Kept outside the probe so that the failure message can name what held the focus at the
        // last poll.
        last = e2e::FocusedControl(top);
        // A box built of several windows (a combo box's edit field) has the focus on a part of it.
        if (last && (*last == wanted.Handle || IsChild(wanted.Handle, *last))) return true;
        return std::nullopt;
    });
    if (!reached) {
        const std::string found =
            last ? "\"" + Narrow(e2e::WindowText(*last)) + "\" (" + Narrow(e2e::ClassName(*last)) + ")" : "nothing";
        Fail("focus: expected \"" + Narrow(args[1]) + "\", found " + found);
    }
    // Described anew, because the state in `wanted` was read before the focus arrived.
    WriteOut(e2e::FormatControl(e2e::Describe(wanted.Handle)));
}

void CmdKeys(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // The first argument is the title, the rest are key names, so the count printed below is of
    // names, not of repeats or single events.
    SendKeyNames(top, Args(args.begin() + 1, args.end()));
    WriteOut("sent\t" + std::to_string(args.size() - 1) + "\n");
}

void CmdType(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // The text goes to whichever control has the focus once the window is in front; no control is
    // chosen here.
    if (!e2e::BringToForeground(top, commandTimeoutMilliseconds)) Fail("the window did not come to the foreground");
    if (!e2e::TypeText(args[1])) Fail("SendInput refused the text");
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    WriteOut("typed\t" + std::to_string(args[1].size()) + "\n");
}

void CmdPoint(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    POINT point{};
    // The word "closebox" is taken, so a control with that very caption has to be named
    // "closebox#1".
    if (args[1] == L"closebox") {
        const auto box = CloseBoxPoint(top);
        if (!box) Fail("the window has no close box");
        point = *box;
    } else {
        const ControlInfo control = RequireControl(top, args[1]);
        // Middle of the control's screen rectangle, in whole pixels: left 100 and right 181 give x
        // = 140. The point can be passed on to click-point as it is.
        point = {(control.ScreenRect.left + control.ScreenRect.right) / 2,
                 (control.ScreenRect.top + control.ScreenRect.bottom) / 2};
    }
    WriteOut("point\t" + std::to_string(point.x) + "\t" + std::to_string(point.y) + "\n");
}

void CmdClickPoint(const Args& args) {
    const auto x = ParseNumber(args[0]);
    const auto y = ParseNumber(args[1]);
    // ParseNumber takes digits only, so negative coordinates, as on a monitor left of or above the
    // primary one, are refused as wrong usage.
    if (!x || !y) throw Usage{};
    if (!e2e::ClickAt(static_cast<int>(*x), static_cast<int>(*y))) Fail("SendInput refused the click");
    WriteOut("clicked\t" + std::to_string(*x) + "\t" + std::to_string(*y) + "\n");
}

void CmdWaitBox(const Args& args) {
    const DWORD timeout = OptionalTimeout(args, 1);
    // The title alone is not enough: FindMessageBox also checks the window's build, so another
    // window with the same caption does not end the wait.
    const auto box = PollFor<HWND>(timeout, [&] { return e2e::FindMessageBox(args[0]); });
    if (!box) Fail("no message box titled \"" + Narrow(args[0]) + "\" within " + std::to_string(timeout) + " ms");
    const HWND text = GetDlgItem(*box, 0xFFFF);
    // Wine's box always has its icon static; without an icon it holds none.
    const HWND icon = GetDlgItem(*box, 1088);
    // Stays 0 when there is no icon control, and is 0 when the control holds no icon; both are
    // printed as "noicon".
    DWORD_PTR shownIcon = 0;
    if (icon) SendMessageTimeoutW(icon, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &shownIcon);
    WriteOut("box\t" + e2e::FormatHandle(*box) + "\t" + (shownIcon ? "icon" : "noicon") + "\t" +
             e2e::EscapeField(e2e::WindowText(text)) + "\n");
    for (const HWND child : e2e::Descendants(*box)) {
        const ControlInfo info = e2e::Describe(child);
        // Only visible buttons are listed after the text, in the order the system enumerates them.
        if (info.ClassName == L"Button" && info.Visible) WriteOut(e2e::FormatControl(info));
    }
}

void CmdPressBoxOk(const Args& args) {
    const auto box = PollFor<HWND>(commandTimeoutMilliseconds, [&] { return e2e::FindMessageBox(args[0]); });
    if (!box) Fail("no message box titled \"" + Narrow(args[0]) + "\"");
    // Looked up by id and not by caption, so the button is found whatever language its label is
    // in.
    const HWND ok = GetDlgItem(*box, OkButtonId);
    if (!ok) Fail("the message box has no OK button");
    // Posted: the click ends the box's modal loop, and the reply must not wait for that.
    PostMessageW(ok, BM_CLICK, 0, 0);
    WriteOut("pressed\t" + e2e::FormatHandle(ok) + "\n");
}

void CmdDialog(const Args& args) {
    const HWND dialog = WaitWindow(args[0], commandTimeoutMilliseconds);
    const HWND name = GetDlgItem(dialog, FileNameBoxId);
    const HWND type = GetDlgItem(dialog, FileTypeBoxId);
    // The window is already visible at this point, and its boxes are looked up just once, without
    // further waiting.
    if (!name || !type) Fail("\"" + Narrow(args[0]) + "\" is not a file dialog (no boxes 1148 and 1136)");
    std::wstring typeText;
    DWORD_PTR selected = 0;
    SendMessageTimeoutW(type, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selected);
    // CB_ERR is -1, which an unsigned DWORD_PTR holds as a huge number, so the cast back to
    // LRESULT is needed. With nothing selected the type is printed empty.
    if (static_cast<LRESULT>(selected) != CB_ERR) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(type, CB_GETLBTEXTLEN, selected, 0, SMTO_ABORTIFHUNG, 2000, &length);
        if (static_cast<LRESULT>(length) > 0) {
            // One place more than the length, because CB_GETLBTEXT also writes a terminating null.
            // For a text of 5 characters the buffer has 6, and the resize below cuts it back to 5.
            typeText.assign(length + 1, L'\0');
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(type, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(typeText.data()),
                                SMTO_ABORTIFHUNG, 2000, &copied);
            // A negative result means an error and leaves the text empty.
            typeText.resize(static_cast<LRESULT>(copied) > 0 ? copied : 0);
        }
    }
    WriteOut("dialog\t" + e2e::FormatHandle(dialog) + "\n");
    WriteOut("name\t" + e2e::EscapeField(e2e::WindowText(name)) + "\n");
    WriteOut("type\t" + e2e::EscapeField(typeText) + "\n");
}

void CmdDialogSetName(const Args& args) {
    const HWND dialog = WaitWindow(args[0], commandTimeoutMilliseconds);
    const HWND name = GetDlgItem(dialog, FileNameBoxId);
    if (!name) Fail("\"" + Narrow(args[0]) + "\" has no file-name box");
    DWORD_PTR result = 0;
    // The return value tells whether the box answered within 2 s. What is printed afterwards is
    // read back from the box, so it shows what the box really holds.
    if (!SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[1].c_str()), SMTO_ABORTIFHUNG, 2000,
                             &result)) {
        Fail("the file-name box did not answer");
    }
    WriteOut("name\t" + e2e::EscapeField(e2e::WindowText(name)) + "\n");
}

void CmdClose(const Args& args) {
    const HWND top = WaitWindow(args[0], commandTimeoutMilliseconds);
    // What the close box and Alt+F4 send; posted, so a program that asks a question does not
    // block the driver.
    PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Printed as soon as the request is posted, when the window may still be open. Use wait-gone
    // to learn that it has closed.
    WriteOut("closing\t" + e2e::FormatHandle(top) + "\n");
}

// One row of the command table. wmain checks the argument count against MinArgs and MaxArgs before
// calling Run, and the Cmd functions index args relying on that, so lowering MinArgs means
// checking the size inside the function.
struct Command {
    const wchar_t* Name;
    size_t MinArgs;
    size_t MaxArgs;
    const char* Usage;
    void (*Run)(const Args&);
};

// Upper bound for commands that take a list; it counts all arguments after the command's name, the
// title included.
constexpr size_t AnyNumber = 1000;

// PrintUsage prints the rows in this order, and wmain runs the row whose name equals the first
// argument exactly.
const Command Commands[] = {
    {L"windows", 0, 0, "windows                          every visible top-level window", CmdWindows},
    {L"foreground", 0, 0, "foreground                       the window that receives keys", CmdForeground},
    {L"wait-window", 1, 2, "wait-window TITLE [MS]           waits until it is visible; prints it", CmdWaitWindow},
    {L"wait-gone", 1, 2, "wait-gone TITLE [MS]             waits until no such window is visible", CmdWaitGone},
    {L"controls", 1, 1, "controls TITLE                   every control in the window", CmdControls},
    {L"control", 2, 2, "control TITLE SEL                one control (SEL: id=N, class=NAME, CAPTION, CAPTION#n)",
     CmdControl},
    {L"wait-state", 3, AnyNumber,
     "wait-state TITLE SEL K=V...      waits for enabled=, visible=, checked=, caption=", CmdWaitState},
    {L"focus", 1, 1, "focus TITLE                      the focused control", CmdFocus},
    {L"wait-focus", 2, 2, "wait-focus TITLE SEL             waits until SEL (or a part of it) has the focus",
     CmdWaitFocus},
    {L"keys", 2, AnyNumber, "keys TITLE KEY...                brings TITLE to the front and presses keys", CmdKeys},
    {L"type", 2, 2, "type TITLE TEXT                  types TEXT into the focused control", CmdType},
    {L"point", 2, 2, "point TITLE SEL|closebox        screen point at the centre of a control", CmdPoint},
    {L"click-point", 2, 2, "click-point X Y                  a left click at a screen point", CmdClickPoint},
    {L"wait-box", 1, 2, "wait-box TITLE [MS]              waits for a message box; prints its text", CmdWaitBox},
    {L"press-box-ok", 1, 1, "press-box-ok TITLE               clicks the box's OK button", CmdPressBoxOk},
    {L"dialog", 1, 1, "dialog TITLE                     the open dialog's file name and file type", CmdDialog},
    {L"dialog-set-name", 2, 2, "dialog-set-name TITLE TEXT       puts TEXT into the file-name box", CmdDialogSetName},
    {L"close", 1, 1, "close TITLE                      closes it as its close box does", CmdClose},
};

// Returns the exit status for wrong usage, so that wmain can return its result directly. The text
// goes to stderr and leaves stdout to the records.
int PrintUsage() {
    std::string usage = "usage: e2e_driver [--timeout=MS] COMMAND ARGS...\n";
    for (const Command& command : Commands) usage += std::string("  ") + command.Usage + "\n";
    usage += "keys: " + Narrow(e2e::KnownKeyNames()) + "\n";
    e2e::WriteErr(usage);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Args args(argv + 1, argv + argc);
    if (!args.empty() && args[0].rfind(L"--timeout=", 0) == 0) {
        // 10 is the length of "--timeout=". The option is recognised only in front of the command;
        // anywhere else it is an ordinary argument.
        const auto timeout = ParseNumber(args[0].substr(10));
        if (!timeout) return PrintUsage();
        commandTimeoutMilliseconds = *timeout;
        args.erase(args.begin());
    }
    if (args.empty()) return PrintUsage();
    for (const Command& command : Commands) {
        if (args[0] != command.Name) continue;
        const Args rest(args.begin() + 1, args.end());
        if (rest.size() < command.MinArgs || rest.size() > command.MaxArgs) return PrintUsage();
        try {
            command.Run(rest);
            return 0;
        } catch (const Failure& failure) {
            e2e::WriteErr("e2e_driver " + Narrow(args[0]) + ": " + failure.Message + "\n");
            return 1;
        } catch (const Usage&) {
            return PrintUsage();
        }
    }
    return PrintUsage();
}
