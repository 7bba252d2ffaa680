#pragma once
// Every message the window shows: modal to the window, OK only, titled "Trovix". A failure carries
// the error icon, a warning where nothing has failed yet; "Zapisano!" and About carry none. One
// question is the exception: Yes and No with a warning icon, asked before a risky step, with No
// (the answer that changes nothing) the default, so Enter picks it.

#include <windows.h>

#include <string>

namespace trovix {

inline constexpr wchar_t ApplicationTitle[] = L"Trovix";

enum class BoxIcon : UINT {
    None = 0,
    Warning = MB_ICONWARNING,  // nothing has failed yet: the user is asked to do something first
    Error = MB_ICONERROR,
};

inline void ShowMessage(HWND owner, const std::wstring& text, BoxIcon icon = BoxIcon::None) {
    MessageBoxW(owner, text.c_str(), ApplicationTitle, MB_OK | static_cast<UINT>(icon));
}

inline constexpr UINT QuestionStyle = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;

// True only when the user answers Yes; No (or a box that could not be shown) is false.
inline bool AskYesNo(HWND owner, const std::wstring& question) {
    return MessageBoxW(owner, question.c_str(), ApplicationTitle, QuestionStyle) == IDYES;
}

}  // namespace trovix
