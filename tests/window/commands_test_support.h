#pragma once
// Shared by the tests of the window's commands: clicks as the user makes them (BM_CLICK through the
// window's own handling), the real open dialog driven from a second thread, and a watcher that
// reads each "Trovix" message box and presses its OK button.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control_table.h"
#include "dialog_driver.h"
#include "main_window.h"
#include "window_test_support.h"

namespace trovix::testing_support {

inline constexpr ControlId Options[] = {ControlId::PackNormal, ControlId::PackMod, ControlId::PackZoo,
                                        ControlId::PackQuarn, ControlId::PackHead};
inline constexpr ControlId Boxes[] = {ControlId::ArrowNormal, ControlId::ArrowViolet, ControlId::ArrowYellow,
                                      ControlId::MeterNormal, ControlId::MeterViolet, ControlId::MeterYellow};

// A mouse click's effect on a button: BM_CLICK makes the control change itself and report
// BN_CLICKED to the window, which runs the handler before this returns.
inline void Click(MainWindow& window, ControlId id) {
    SendMessageW(window.Control(id), BM_CLICK, 0, 0);
    Pump(window);
}

struct SeenBox {
    std::wstring Text;
    bool Probe;  // what the watcher's probe said while the box was showing
};

// Watches the calling thread's windows for message boxes titled "Trovix"; for each one it runs
// `probe`, records the text, and presses OK. Stop() ends the watch and gives what it saw.
class BoxWatcher {
public:
    explicit BoxWatcher(std::function<bool()> probe = [] { return true; })
        : owner_(GetCurrentThreadId()), thread_([this, probe] { Watch(probe); }) {}
    ~BoxWatcher() { Stop(); }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<SeenBox> Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    // The text of a window of the test's own thread. Asked with a time limit: a plain
    // GetWindowText would wait for that thread, which may be waiting in Stop() for this one.
    static std::wstring TextOf(HWND window) {
        wchar_t text[1024] = {};
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                                 SMTO_ABORTIFHUNG, 200, &copied))
            return {};
        return text;
    }

    static BOOL CALLBACK MatchBox(HWND window, LPARAM param) {
        wchar_t cls[32] = {};
        GetClassNameW(window, cls, 32);
        if (std::wstring(cls) == L"#32770" && IsWindowVisible(window) && TextOf(window) == L"Trovix") {
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        }
        return TRUE;
    }

    void Watch(const std::function<bool()>& probe) {
        HWND handled = nullptr;
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(owner_, MatchBox, reinterpret_cast<LPARAM>(&box));
            if (box && box != handled) {
                seen_.push_back({TextOf(GetDlgItem(box, 0xFFFF)), probe()});
                handled = box;
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    DWORD owner_;
    std::atomic<bool> stop_ = false;
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

// Clicks a command button and gives the message boxes it showed (each closed with OK).
inline std::vector<SeenBox> ClickAndCollectBoxes(MainWindow& window, ControlId command,
                                                 std::function<bool()> probe = [] { return true; }) {
    BoxWatcher watcher(std::move(probe));
    Click(window, command);
    return watcher.Stop();
}

// "Wczytaj plik" through the real open dialog: the dialog's name box gets `path` and OK. An
// empty path cancels instead. Gives the boxes the load showed.
inline std::vector<SeenBox> LoadThroughDialog(MainWindow& window, const std::filesystem::path& path) {
    BoxWatcher watcher;
    DialogDriver driver(window.Handle(), [&](HWND dialog) {
        if (path.empty())
            PressButton(dialog, IDCANCEL);
        else
            ChooseName(dialog, path.wstring());
    });
    Click(window, ControlId::LoadButton);
    EXPECT_TRUE(driver.Found()) << "the open dialog never showed";
    return watcher.Stop();
}

// True when nobody holds the file open: it can be opened with no sharing at all.
inline bool FileIsClosed(const std::filesystem::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

}  // namespace trovix::testing_support
