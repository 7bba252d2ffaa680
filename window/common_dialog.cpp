#include "common_dialog.h"

#include <commdlg.h>

#include <vector>

namespace trovix {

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

    if (GetOpenFileNameW(&dialog)) {
        FileName = name.data();
        return {DialogOutcome::Chosen, 0};
    }
    FileName.clear();
    // A cancel leaves no extended error; anything else is the dialog's own failure.
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return {DialogOutcome::Cancelled, 0};
    return {DialogOutcome::Failed, error};
}

}  // namespace trovix
