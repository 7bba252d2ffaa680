#include "choose_file.h"

#include <commdlg.h>

#include <vector>

#include "system_library.h"

namespace trovix {
namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
using ExtendedErrorFunction = DWORD(WINAPI*)();

struct DialogFunctions {
    GetOpenFileNameFunction GetOpenFileName = nullptr;
    ExtendedErrorFunction ExtendedError = nullptr;
    DWORD Error = ERROR_SUCCESS;  // GetLastError() when either is missing
};

DialogFunctions LoadDialogFunctions(const std::wstring& library) {
    HMODULE module = LoadSystemLibrary(library);
    if (module == nullptr) return {nullptr, nullptr, GetLastError()};
    DialogFunctions functions{FindFunction<GetOpenFileNameFunction>(module, "GetOpenFileNameW"),
                              FindFunction<ExtendedErrorFunction>(module, "CommDlgExtendedError")};
    if (functions.GetOpenFileName == nullptr || functions.ExtendedError == nullptr) {
        functions.Error = GetLastError();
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

std::wstring DialogFilterList(std::wstring_view filter) {
    if (filter.empty()) return {};
    std::wstring list(filter);
    for (wchar_t& c : list)
        if (c == L'|') c = L'\0';
    if (list.back() != L'\0') list.push_back(L'\0');
    list.push_back(L'\0');  // the empty string that ends the list
    return list;
}

DialogResult CommonDialog::ShowOpen(HWND owner) {
    FileName.clear();
    const DialogFunctions functions = LoadDialogFunctions(Library);
    if (functions.GetOpenFileName == nullptr) return {DialogOutcome::Unavailable, functions.Error};

    const std::wstring filter = DialogFilterList(Filter);
    std::vector<wchar_t> name(FileNameCapacity, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = InitDir.empty() ? nullptr : InitDir.c_str();
    dialog.Flags = Flags;

    const WorkingFolderKept workingFolder;
    if (functions.GetOpenFileName(&dialog)) {
        FileName = name.data();
        return {DialogOutcome::Chosen, 0};
    }
    // A cancel leaves no extended error; anything else is the dialog's own failure.
    const DWORD error = functions.ExtendedError();
    if (error == 0) return {DialogOutcome::Cancelled, 0};
    return {DialogOutcome::Failed, error};
}

}  // namespace trovix
