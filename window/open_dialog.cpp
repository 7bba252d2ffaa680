#include "open_dialog.h"

// After windows.h, which it needs.
#include <commdlg.h>

#include <cstddef>
#include <vector>

#include "system_library.h"

namespace trovix {
namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
using ExtendedErrorFunction = DWORD(WINAPI*)();

struct DialogFunctions {
    GetOpenFileNameFunction GetOpenFileName = nullptr;
    ExtendedErrorFunction ExtendedError = nullptr;
    DWORD SystemCode = ERROR_SUCCESS;  // GetLastError() when either is missing
};

// The file must exist, and there is no "open as read-only" box. Without a hook or a template the
// dialog is the Explorer-style one.
constexpr DWORD DialogFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

DialogFunctions LoadDialogFunctions() {
    HMODULE module = LoadSystemLibrary(LibraryFile(OpenDialogLibrary));
    if (module == nullptr) return {.SystemCode = GetLastError()};
    DialogFunctions functions{
        .GetOpenFileName = FindFunction<GetOpenFileNameFunction>(module, "GetOpenFileNameW"),
        .ExtendedError = FindFunction<ExtendedErrorFunction>(module, "CommDlgExtendedError"),
    };
    if (functions.GetOpenFileName == nullptr || functions.ExtendedError == nullptr) {
        functions.SystemCode = GetLastError();
        // Not the dialog's library after all: nothing of it is used, so it need not stay.
        FreeLibrary(module);
        functions.GetOpenFileName = nullptr;
        functions.ExtendedError = nullptr;
    }
    return functions;
}

// The process's working folder; empty when it cannot be read.
std::wstring WorkingFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return folder;
}

// The dialog makes the chosen file's folder the working folder, and the system then holds that
// folder (say, the game's) in use for as long as the program runs: put the earlier one back.
class WorkingFolderKept {
public:
    WorkingFolderKept() : folder_(WorkingFolder()) {}
    ~WorkingFolderKept() {
        if (!folder_.empty()) SetCurrentDirectoryW(folder_.c_str());
    }
    WorkingFolderKept(const WorkingFolderKept&) = delete;
    WorkingFolderKept& operator=(const WorkingFolderKept&) = delete;

private:
    std::wstring folder_;
};

}  // namespace

OpenDialogResult ShowOpenDialog(HWND owner, const OpenDialogRequest& request) {
    // Room for the longest path the system takes (\\?\ paths), NUL included.
    constexpr std::size_t PathCapacity = 32768;
    const DialogFunctions functions = LoadDialogFunctions();
    if (functions.GetOpenFileName == nullptr)
        return {.Outcome = DialogOutcome::Unavailable, .Path = {}, .SystemCode = functions.SystemCode};

    std::vector<wchar_t> name(PathCapacity, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.Filter;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = request.StartFolder.empty() ? nullptr : request.StartFolder.c_str();
    dialog.Flags = DialogFlags;

    const WorkingFolderKept workingFolder;
    if (functions.GetOpenFileName(&dialog))
        return {.Outcome = DialogOutcome::Chosen, .Path = name.data(), .SystemCode = 0};
    // A cancel leaves no extended error; anything else is the dialog's own failure.
    const DWORD error = functions.ExtendedError();
    if (error == 0) return {.Outcome = DialogOutcome::Cancelled, .Path = {}, .SystemCode = 0};
    return {.Outcome = DialogOutcome::Failed, .Path = {}, .SystemCode = error};
}

}  // namespace trovix
