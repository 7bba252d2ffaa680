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

FileChoice ChooseFile(HWND owner, const FileChoiceOffer& offer, const FileDialogMaking& making) {
    // Room for the longest path the system takes (\\?\ paths), NUL included.
    constexpr std::size_t PathCapacity = 32768;
    const DialogFunctions functions = LoadDialogFunctions(making.Library);
    if (functions.GetOpenFileName == nullptr) return {ChoiceOutcome::Unavailable, {}, functions.Error};

    const std::wstring filter = DialogFilterList(offer.Filter);
    std::vector<wchar_t> name(PathCapacity, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = offer.StartFolder.empty() ? nullptr : offer.StartFolder.c_str();
    dialog.Flags = making.Flags;

    const WorkingFolderKept workingFolder;
    if (functions.GetOpenFileName(&dialog)) return {ChoiceOutcome::Chosen, name.data(), 0};
    // A cancel leaves no extended error; anything else is the dialog's own failure.
    const DWORD error = functions.ExtendedError();
    if (error == 0) return {ChoiceOutcome::Cancelled, {}, 0};
    return {ChoiceOutcome::Failed, {}, error};
}

}  // namespace trovix
