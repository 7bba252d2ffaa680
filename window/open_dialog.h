#pragma once
// The system's open dialog (GetOpenFileNameW) as one call: what it shows in, the path chosen back.
// The dialog's library is loaded on the first call, not imported: an import would load it, and
// the libraries it pulls in (shell32, shlwapi, comctl32, ...), on every start of the program.

#include <windows.h>

#include <cstdint>
#include <string>

namespace trovix {

// The system library that has the dialog, looked up in the system folder only. Once loaded it
// stays loaded for the rest of the run.
inline constexpr wchar_t OpenDialogLibrary[] = L"comdlg32.dll";

// What the dialog shows.
struct OpenDialogRequest {
    // The dialog's own form (lpstrFilter): a description and its pattern, each ended by a NUL, for
    // every kind of file listed, and an empty string after the last. Null: no filter.
    const wchar_t* Filter = nullptr;
    std::wstring StartFolder;  // folder shown first; empty: the system picks
};

enum class DialogOutcome {
    Chosen,       // Path holds the chosen file's full path
    Cancelled,    // the user closed the dialog
    Failed,       // the dialog could not be shown; SystemCode is CommDlgExtendedError()'s code
    Unavailable,  // its library or a function in it could not be loaded; SystemCode is GetLastError()
};

struct [[nodiscard]] OpenDialogResult {
    DialogOutcome Outcome;
    std::wstring Path;         // empty unless Chosen
    std::uint32_t SystemCode;  // 0 unless Failed or Unavailable
};

// Shows the open dialog, modal to `owner`, and returns once it is closed. The Explorer-style
// dialog takes only a file that exists, and offers no "open as read-only": the save writes anyway.
// The name box starts empty, so the start folder alone decides where the dialog opens. The
// process's working folder is the same afterwards as before.
OpenDialogResult ShowOpenDialog(HWND owner, const OpenDialogRequest& request);

}  // namespace trovix
