/*
 * Finds windows of other processes and reads their text, state and focus. The searches enumerate
 * windows into a list of handles, filter it by caption, id or build, and Describe turns a handle
 * into a ControlInfo, which FormatControl prints as one line. Text and check states are asked for
 * through Ask, which limits how long an unresponsive program can hold up the driver. Nothing is
 * cached: each call reads the screen's present state, and a handle may stop being valid between
 * two calls.
 */
#include "window_query.h"

#include <algorithm>
#include <cstdio>

#include "text.h"

namespace e2e {

namespace {

constexpr UINT MessageTimeoutMilliseconds = 3000;
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int FileNameBoxId = 1148;

// `result` starts at 0, so without an answer the caller sees an empty text or an unchecked state.
// `ok`, when given, tells a real zero from a missing answer.
LRESULT Ask(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool* ok = nullptr) {
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG,
                                              MessageTimeoutMilliseconds, &result) != 0;
    if (ok) *ok = answered;
    return static_cast<LRESULT>(result);
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

bool IsCheckOrOption(HWND control) {
    if (ClassName(control) != L"Button") return false;
    // The button type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared whole. Push buttons and group boxes share the class "Button" and must be told
    // apart here.
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
    }
}

}  // namespace

std::wstring WindowText(HWND window) {
    const auto length = Ask(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The buffer has room for the terminating null, which the returned count leaves out: length 5,
    // buffer 6, copied 5.
    const auto copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The text may change between the two messages, so the count is held within 0 and the length
    // first reported.
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<size_t>(std::max(length, 0)));
}

std::vector<HWND> AllTopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> TopLevelWindows(const std::wstring& title) {
    std::vector<HWND> matching;
    for (const HWND window : AllTopLevelWindows()) {
        // Asks each visible window for its text in turn, so a slow program can stretch one pass
        // beyond the caller's polling interval.
        if (WindowText(window) == title) matching.push_back(window);
    }
    return matching;
}

bool IsMessageBox(HWND window) {
    if (ClassName(window) != L"#32770") return false;
    const HWND text = GetDlgItem(window, MessageBoxTextId);
    // File dialogs have the class #32770 too; the file-name box rules them out.
    return text != nullptr && ClassName(text) == L"Static" && GetDlgItem(window, FileNameBoxId) == nullptr;
}

std::optional<HWND> FindMessageBox(const std::wstring& title) {
    for (const HWND window : TopLevelWindows(title)) {
        if (IsMessageBox(window)) return window;
    }
    return std::nullopt;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> children;
    // EnumChildWindows also goes down into children of children, so controls inside nested panels
    // are included.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

ControlInfo Describe(HWND control) {
    ControlInfo info;
    info.Handle = control;
    info.Id = GetDlgCtrlID(control);
    info.ClassName = ClassName(control);
    info.Caption = WindowText(control);
    info.Enabled = IsWindowEnabled(control) != FALSE;
    info.Visible = IsWindowVisible(control) != FALSE;
    // Only these controls are asked; the others keep the -1 that ControlInfo starts with.
    if (IsCheckOrOption(control)) info.Checked = static_cast<int>(Ask(control, BM_GETCHECK, 0, 0));
    GetWindowRect(control, &info.ScreenRect);
    return info;
}

std::vector<ControlInfo> ControlsWithCaption(HWND top, const std::wstring& caption) {
    std::vector<ControlInfo> matching;
    for (const HWND child : Descendants(top)) {
        if (WindowText(child) == caption) matching.push_back(Describe(child));
    }
    // Corners (10,50), (200,5) and (10,20) come out as (10,20), (10,50), (200,5). Controls at the
    // same corner keep their enumeration order, so "#n" stays steady between polls.
    std::stable_sort(matching.begin(), matching.end(), [](const ControlInfo& a, const ControlInfo& b) {
        if (a.ScreenRect.left != b.ScreenRect.left) return a.ScreenRect.left < b.ScreenRect.left;
        return a.ScreenRect.top < b.ScreenRect.top;
    });
    return matching;
}

std::optional<ControlInfo> ControlWithId(HWND top, int id) {
    for (const HWND child : Descendants(top)) {
        if (GetDlgCtrlID(child) == id) return Describe(child);
    }
    return std::nullopt;
}

std::optional<HWND> FocusedControl(HWND top) {
    GUITHREADINFO thread{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread) || thread.hwndFocus == nullptr) {
        return std::nullopt;
    }
    return thread.hwndFocus;
}

std::string FormatHandle(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

std::string FormatControl(const ControlInfo& info) {
    const RECT& r = info.ScreenRect;
    std::string line = "control\t" + FormatHandle(info.Handle);
    char fields[200];
    std::snprintf(fields, sizeof fields, "\t%d\t", info.Id);
    line += fields;
    line += EscapeField(info.ClassName);
    // The centre is computed as in the point command, so both give the same pixel.
    std::snprintf(fields, sizeof fields, "\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t", info.Enabled ? 1 : 0,
                  info.Visible ? 1 : 0, info.Checked, r.left, r.top, r.right, r.bottom, (r.left + r.right) / 2,
                  (r.top + r.bottom) / 2);
    line += fields;
    line += EscapeField(info.Caption);
    return line + "\n";
}

}  // namespace e2e
