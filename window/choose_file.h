#pragma once
// The window's file chooser: the Common Dialog control's properties over the
// system's open dialog (GetOpenFileNameW). It keeps its properties between uses.
// The dialog's library is loaded on the first ShowOpen, not imported: an import would load it,
// and the libraries it pulls in (shell32, shlwapi, comctl32, ...), on every start of the program.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trovix {

enum class DialogOutcome {
    Chosen,       // FileName holds the chosen file's full path
    Cancelled,    // the user closed the dialog; FileName is empty
    Failed,       // the dialog could not be shown; FileName is empty, see ErrorCode
    Unavailable,  // its library or a function in it could not be loaded; FileName is empty, and
                  // ErrorCode is the system's error code (GetLastError)
};

struct [[nodiscard]] DialogResult {
    DialogOutcome Outcome;
    std::uint32_t ErrorCode;  // CommDlgExtendedError() when Failed, GetLastError() when Unavailable, else 0
};

// "description|pattern|..." bar-separated, to the dialog's list of NUL-terminated
// strings ended by an empty one. A missing last bar is allowed; empty text gives empty text.
std::wstring DialogFilterList(std::wstring_view filter);

class CommonDialog {
public:
    // Room for the longest path the system takes (\\?\ paths), NUL included.
    static constexpr std::size_t FileNameCapacity = 32768;

    std::wstring Filter;      // bar-separated, see DialogFilterList; empty: no filter
    std::wstring InitDir;     // folder shown first; empty: the system picks
    std::uint32_t Flags = 0;  // OFN_* flags, handed over as they are
    std::wstring FileName;    // set by ShowOpen: the chosen path, empty when none was chosen
    // The system library that has the dialog, looked up in the system folder only. Once loaded it
    // stays loaded for the rest of the run.
    std::wstring Library = L"comdlg32.dll";

    // Shows the open dialog, modal to `owner`, and returns once it is closed. The name
    // box starts empty, so InitDir alone decides where the dialog opens. The process's working
    // folder is the same afterwards as before.
    DialogResult ShowOpen(HWND owner);
};

}  // namespace trovix
