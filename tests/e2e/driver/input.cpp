#include "input.h"

#include <cwctype>
#include <utility>

namespace e2e {

namespace {

struct NamedKey {
    const wchar_t* Name;
    WORD VirtualKey;
    bool Extended;  // arrows and the navigation block sit on the extended part of the keyboard
};

constexpr NamedKey NamedKeys[] = {
    {L"Tab", VK_TAB, false},       {L"Space", VK_SPACE, false}, {L"Enter", VK_RETURN, false},
    {L"Escape", VK_ESCAPE, false}, {L"Esc", VK_ESCAPE, false},  {L"Backspace", VK_BACK, false},
    {L"Up", VK_UP, true},          {L"Down", VK_DOWN, true},    {L"Left", VK_LEFT, true},
    {L"Right", VK_RIGHT, true},    {L"Home", VK_HOME, true},    {L"End", VK_END, true},
    {L"Delete", VK_DELETE, true},  {L"PageUp", VK_PRIOR, true}, {L"PageDown", VK_NEXT, true},
    {L"F1", VK_F1, false},         {L"F2", VK_F2, false},       {L"F3", VK_F3, false},
    {L"F4", VK_F4, false},         {L"F5", VK_F5, false},       {L"F6", VK_F6, false},
    {L"F10", VK_F10, false},
};

constexpr NamedKey Modifiers[] = {{L"Shift", VK_SHIFT, false}, {L"Ctrl", VK_CONTROL, false}, {L"Alt", VK_MENU, false}};

INPUT KeyEvent(WORD virtualKey, bool extended, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

std::optional<std::pair<WORD, bool>> BaseKey(const std::wstring& name) {
    for (const NamedKey& key : NamedKeys) {
        if (_wcsicmp(key.Name, name.c_str()) == 0) return std::pair{key.VirtualKey, key.Extended};
    }
    if (name.size() == 1 && std::iswalnum(name[0]) && name[0] < 0x80) {
        return std::pair{static_cast<WORD>(std::towupper(name[0])), false};
    }
    return std::nullopt;
}

}  // namespace

bool BringToForeground(HWND top, DWORD timeoutMilliseconds) {
    // Wine grants the foreground to any process that asks; Windows would want the asking process
    // to hold it already (AttachThreadInput is no way out here, see input.h).
    const DWORD deadline = GetTickCount() + timeoutMilliseconds;
    for (;;) {
        if (GetForegroundWindow() == top) return true;
        SetForegroundWindow(top);
        if (GetForegroundWindow() == top) return true;
        if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return false;
        Sleep(20);
    }
}

std::optional<KeyPress> ParseKey(const std::wstring& name) {
    std::wstring rest = name;
    KeyPress press;
    const size_t star = rest.rfind(L'*');
    if (star != std::wstring::npos && star + 1 < rest.size()) {
        press.Repeat = _wtoi(rest.c_str() + star + 1);
        if (press.Repeat < 1 || press.Repeat > 100) return std::nullopt;
        rest.resize(star);
    }
    std::vector<WORD> modifiers;
    for (size_t plus = rest.find(L'+'); plus != std::wstring::npos && plus + 1 < rest.size(); plus = rest.find(L'+')) {
        const std::wstring modifier = rest.substr(0, plus);
        bool known = false;
        for (const NamedKey& key : Modifiers) {
            if (_wcsicmp(key.Name, modifier.c_str()) == 0) {
                modifiers.push_back(key.VirtualKey);
                known = true;
            }
        }
        if (!known) return std::nullopt;
        rest.erase(0, plus + 1);
    }
    const auto base = BaseKey(rest);
    if (!base) return std::nullopt;
    for (const WORD modifier : modifiers) press.Events.push_back(KeyEvent(modifier, false, false));
    press.Events.push_back(KeyEvent(base->first, base->second, false));
    press.Events.push_back(KeyEvent(base->first, base->second, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) press.Events.push_back(KeyEvent(*it, false, true));
    return press;
}

std::wstring KnownKeyNames() {
    std::wstring names;
    for (const NamedKey& key : NamedKeys) names += std::wstring(key.Name) + L" ";
    return names + L"a-z 0-9, with Shift+ Ctrl+ Alt+ before and *N after";
}

bool SendEvents(const std::vector<INPUT>& events) {
    if (events.empty()) return true;
    std::vector<INPUT> copy = events;
    return SendInput(static_cast<UINT>(copy.size()), copy.data(), sizeof(INPUT)) == copy.size();
}

bool TypeText(const std::wstring& text) {
    std::vector<INPUT> events;
    for (const wchar_t unit : text) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = unit;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        events.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        events.push_back(input);
    }
    return SendEvents(events);
}

bool ClickAt(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 1 || height <= 1) return false;
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(x, 65535, width - 1);
    move.mi.dy = MulDiv(y, 65535, height - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendEvents({move, down, up});
}

}  // namespace e2e
