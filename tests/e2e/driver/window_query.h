// Reading another process's windows: finding them by title, their controls, focus and boxes.
// Everything goes through messages the system marshals across processes (WM_GETTEXT, BM_GETCHECK,
// CB_GETLBTEXT), so what is read is what the program itself would report.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ControlInfo {
    HWND Handle = nullptr;
    int Id = 0;
    std::wstring ClassName;
    std::wstring Caption;
    bool Enabled = false;
    bool Visible = false;
    int Checked = -1;  // BM_GETCHECK for check boxes and option buttons, -1 for other controls
    RECT ScreenRect{};
};

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// Visible top-level windows whose caption is exactly `title`, topmost first.
std::vector<HWND> TopLevelWindows(const std::wstring& title);
// Every visible top-level window, topmost first.
std::vector<HWND> AllTopLevelWindows();

// A message box: a #32770 dialog with its text in static 65535 and no file-name box.
bool IsMessageBox(HWND window);
std::optional<HWND> FindMessageBox(const std::wstring& title);

std::vector<HWND> Descendants(HWND parent);
ControlInfo Describe(HWND control);
// Controls whose caption is exactly `caption`, ordered left to right, then top to bottom,
// so "the second Fiolet" means the one further right (or lower) on screen.
std::vector<ControlInfo> ControlsWithCaption(HWND top, const std::wstring& caption);
std::optional<ControlInfo> ControlWithId(HWND top, int id);

// The control holding the keyboard focus in the thread that owns `top`, if any.
std::optional<HWND> FocusedControl(HWND top);

// "control <TAB> hwnd id class enabled visible checked left top right bottom centre-x centre-y caption"
std::string FormatControl(const ControlInfo& info);
std::string FormatHandle(HWND window);

}  // namespace e2e
