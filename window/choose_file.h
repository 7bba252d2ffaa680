#pragma once
// The system's open dialog (GetOpenFileNameW) as one call: what to offer in, the path chosen back.
// The dialog's library is loaded on the first call, not imported: an import would load it, and
// the libraries it pulls in (shell32, shlwapi, comctl32, ...), on every start of the program.

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trovix {

// The system library that has the dialog, looked up in the system folder only. Once loaded it
// stays loaded for the rest of the run.
inline constexpr wchar_t FileDialogLibrary[] = L"comdlg32.dll";

// What the dialog offers.
struct FileChoiceOffer {
    std::wstring_view Filter;  // "description|pattern|...", see DialogFilterList; empty: no filter
    std::wstring StartFolder;  // folder shown first; empty: the system picks
};

enum class ChoiceOutcome {
    Chosen,       // Path holds the chosen file's full path
    Cancelled,    // the user closed the dialog
    Failed,       // the dialog could not be shown; ErrorCode is CommDlgExtendedError()
    Unavailable,  // its library or a function in it could not be loaded; ErrorCode is GetLastError()
};

struct [[nodiscard]] FileChoice {
    ChoiceOutcome Outcome;
    std::wstring Path;        // empty unless Chosen
    std::uint32_t ErrorCode;  // 0 unless Failed or Unavailable
};

// What the dialog is made of; the product keeps these as they are.
struct FileDialogMaking {
    std::wstring Library = FileDialogLibrary;
    std::uint32_t Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
};

// "description|pattern|..." bar-separated, to the dialog's list of NUL-terminated
// strings ended by an empty one. A missing last bar is allowed; empty text gives empty text.
std::wstring DialogFilterList(std::wstring_view filter);

// Shows the open dialog, modal to `owner`, and returns once it is closed. The Explorer-style
// dialog takes only a file that exists, and offers no "open as read-only": the save writes anyway.
// The name box starts empty, so the start folder alone decides where the dialog opens. The
// process's working folder is the same afterwards as before.
// `making` is there for tests, which make the dialog fail through it.
FileChoice ChooseFile(HWND owner, const FileChoiceOffer& offer, const FileDialogMaking& making = {});

}  // namespace trovix
