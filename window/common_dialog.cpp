#include "common_dialog.h"

#include <commdlg.h>

#include <vector>

namespace trovix {
namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
using ExtendedErrorFunction = DWORD(WINAPI*)();

struct DialogFunctions {
    GetOpenFileNameFunction GetOpenFileName = nullptr;
    ExtendedErrorFunction ExtendedError = nullptr;
    DWORD Error = ERROR_SUCCESS;  // GetLastError() when either is missing
};

// From the system folder only, so a file of the same name next to the exe (say, in Downloads)
// is never loaded instead. Windows 7 without its loader update refuses the flag: there the
// library is a known one, which the system loads from its own folder anyway.
HMODULE LoadSystemLibrary(const std::wstring& name) {
    HMODULE module = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadLibraryW(name.c_str());
    return module;
}

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // The documented way from GetProcAddress's untyped result to the function's own type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

DialogFunctions LoadDialogFunctions(const std::wstring& library) {
    HMODULE module = LoadSystemLibrary(library);
    if (module == nullptr) return {nullptr, nullptr, GetLastError()};
    DialogFunctions functions{Find<GetOpenFileNameFunction>(module, "GetOpenFileNameW"),
                              Find<ExtendedErrorFunction>(module, "CommDlgExtendedError")};
    if (functions.GetOpenFileName == nullptr || functions.ExtendedError == nullptr) {
        functions.Error = GetLastError();
        // Not the dialog's library after all: nothing of it is used, so it need not stay.
        FreeLibrary(module);
        functions.GetOpenFileName = nullptr;
        functions.ExtendedError = nullptr;
    }
    return functions;
}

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
