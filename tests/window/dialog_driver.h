#pragma once
// Drives the system's open dialog from a second thread while the test's thread sits in
// GetOpenFileNameW: finds the dialog, reads what it shows, types a name and closes it.

#include <windows.h>

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace trovix::testing_support {

// Control IDs of the Explorer-style open dialog.
inline constexpr int FileNameBox = 1148;
inline constexpr int FileTypeCombo = 1136;

struct DialogSearch {
    HWND Owner;
    HWND Found;
};

inline BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<DialogSearch*>(param);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(window) &&
        (!search.Owner || GetWindow(window, GW_OWNER) == search.Owner)) {
        search.Found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of the thread, owned by `owner` (any owner when null).
inline HWND FindDialogOf(DWORD threadId, HWND owner) {
    DialogSearch search{owner, nullptr};
    EnumThreadWindows(threadId, MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Waits (bounded, or until `stop`) until `ready` holds; false when it never did.
inline bool WaitFor(const std::function<bool()>& ready, const std::atomic<bool>* stop = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !(stop && *stop)) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

inline std::wstring ComboText(HWND dialog, int index) {
    const HWND combo = GetDlgItem(dialog, FileTypeCombo);
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return L"<none>";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

inline int ComboCount(HWND dialog) {
    return static_cast<int>(SendMessageW(GetDlgItem(dialog, FileTypeCombo), CB_GETCOUNT, 0, 0));
}

inline std::wstring FolderShown(HWND dialog) {
    std::wstring path(32768, L'\0');
    const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
    if (length <= 0) return L"<none>";
    path.resize(static_cast<std::size_t>(length) - 1);  // the count includes the NUL
    return path;
}

inline BOOL CALLBACK MatchListView(HWND window, LPARAM param) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (std::wstring(cls) != WC_LISTVIEWW) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

inline HWND FileList(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, MatchListView, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The names the file list shows, once it shows `expectedCount` of them (or what it has then).
inline std::set<std::wstring> ListedNames(HWND dialog, int expectedCount) {
    const HWND list = FileList(dialog);
    if (!list) return {L"<no list>"};
    WaitFor([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) >= expectedCount; });
    std::set<std::wstring> names;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        names.insert(text);
    }
    return names;
}

// Posted, not sent: pressing OK may open a nested message box, which would block a send.
inline void PressButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void ChooseName(HWND dialog, const std::wstring& name) {
    SetDlgItemTextW(dialog, FileNameBox, name.c_str());
    PressButton(dialog, IDOK);
}

// Runs `drive` on its own thread as soon as the open dialog of the calling thread (owned by
// `owner`) is shown. Found() tells afterwards whether it ever was.
class DialogDriver {
public:
    DialogDriver(HWND owner, std::function<void(HWND dialog)> drive)
        : thread_([this, owner, drive, id = GetCurrentThreadId()] {
              HWND dialog = nullptr;
              found_ = WaitFor([&] { return (dialog = FindDialogOf(id, owner)) != nullptr; }, &stop_);
              if (found_) drive(dialog);
          }) {}
    ~DialogDriver() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Call after the dialog has returned: a dialog not found by then never showed.
    bool Found() {
        stop_ = true;
        thread_.join();
        return found_;
    }

private:
    std::atomic<bool> stop_ = false;
    bool found_ = false;
    std::thread thread_;
};

}  // namespace trovix::testing_support
