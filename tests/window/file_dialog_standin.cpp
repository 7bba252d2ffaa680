// A stand-in for comdlg32's open dialog, in a library of its own: GetOpenFileNameW answers with
// the path the test gave it (SetDialogAnswer), as the file the user picked. For what the system's dialog
// cannot give under Wine: a path of MAX_PATH characters or more.
#define _COMDLG32_  // the functions below are defined here, not imported
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include <string>

namespace {

std::wstring answer;
DWORD lastError = 0;

}  // namespace

extern "C" __declspec(dllexport) void SetDialogAnswer(const wchar_t* path) { answer = path; }

extern "C" __declspec(dllexport) BOOL WINAPI GetOpenFileNameW(OPENFILENAMEW* dialog) {
    // As the system's dialog: a buffer too small for the answer is a failure of its own.
    if (dialog->lpstrFile == nullptr || dialog->nMaxFile <= answer.size()) {
        lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    answer.copy(dialog->lpstrFile, answer.size());
    dialog->lpstrFile[answer.size()] = L'\0';
    lastError = 0;
    return TRUE;
}

extern "C" __declspec(dllexport) DWORD WINAPI CommDlgExtendedError() { return lastError; }
