#pragma once
// Every message the window shows: modal to the window, OK only, no icon, titled "Trovix".

#include <windows.h>

#include <string>

namespace trovix {

inline constexpr wchar_t ApplicationTitle[] = L"Trovix";

inline void ShowMessage(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), ApplicationTitle, MB_OK);
}

}  // namespace trovix
