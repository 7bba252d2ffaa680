#pragma once
// Every message the window shows: modal to the window, OK only, no icon, titled "Trovix". One
// question is the exception: Yes and No with a warning icon, asked before a risky step.

#include <windows.h>

#include <string>

namespace trovix {

inline constexpr wchar_t ApplicationTitle[] = L"Trovix";

inline void ShowMessage(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), ApplicationTitle, MB_OK);
}

// True only when the user answers Yes; No (or a box that could not be shown) is false.
inline bool AskYesNo(HWND owner, const std::wstring& question) {
    return MessageBoxW(owner, question.c_str(), ApplicationTitle, MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace trovix
