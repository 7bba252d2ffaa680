#pragma once
// Shared by the tests of the window's commands: clicks as the user makes them (BM_CLICK through the
// window's own handling), the real open dialog driven from a second thread, and a watcher that
// reads each "Trovix" message box and presses its OK button (or Yes or No of a question).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control_table.h"
#include "dialog_driver.h"
#include "expected_file_bytes.h"
#include "main_window.h"
#include "test_files.h"
#include "win32_file_holders.h"
#include "window_test_support.h"

namespace trovix::testing_support {

inline constexpr ControlId Options[] = {ControlId::PackNormal, ControlId::PackMod, ControlId::PackZoo,
                                        ControlId::PackQuarn, ControlId::PackHead};
inline constexpr ControlId Boxes[] = {ControlId::ArrowNormal, ControlId::ArrowViolet, ControlId::ArrowYellow,
                                      ControlId::MeterNormal, ControlId::MeterViolet, ControlId::MeterYellow};

// A mouse click's effect on a button: BM_CLICK makes the control change itself and report
// BN_CLICKED to the window, which runs the handler before this returns.
inline void Click(MainWindow& window, ControlId id) {
    SendMessageW(WindowProbe(window).Control(id), BM_CLICK, 0, 0);
    Pump(window);
}

struct SeenBox {
    std::wstring Text;
    bool Probe;                // what the watcher's probe said while the box was showing
    std::vector<int> Buttons;  // the IDs of its buttons, in the box's order
    HICON Icon;                // the icon it shows; null for none
    int DefaultButton;         // the button Enter presses (the default push button); 0 for none
};

// Watches the calling thread's windows for message boxes titled "Trovix"; for each one it runs
// `probe`, records what it shows, and presses `answer` (OK; IDYES or IDNO for a question), or the
// nth of `answers` for the nth box (the last for any after it). Stop() ends the watch and gives
// what it saw.
class BoxWatcher {
public:
    explicit BoxWatcher(
        std::function<bool()> probe = [] { return true; }, int answer = IDOK)
        : BoxWatcher(std::move(probe), std::vector<int>{answer}) {}
    BoxWatcher(std::function<bool()> probe, std::vector<int> answers)
        : owner_(GetCurrentThreadId()),
          thread_([this, probe = std::move(probe), answers = std::move(answers)] { Watch(probe, answers); }) {}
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
        wchar_t text[4096] = {};
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                                 200, &copied))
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

    static BOOL CALLBACK AddButton(HWND window, LPARAM param) {
        wchar_t cls[32] = {};
        GetClassNameW(window, cls, 32);
        if (std::wstring(cls) == L"Button" && IsWindowVisible(window))
            reinterpret_cast<std::vector<int>*>(param)->push_back(GetDlgCtrlID(window));
        return TRUE;
    }

    // The icon of the box's icon control (ID 1088 on Wine, 20 on Windows), asked with a time limit.
    static HICON IconOf(HWND box) {
        for (const int id : {1088, 20}) {
            const HWND control = GetDlgItem(box, id);
            DWORD_PTR icon = 0;
            if (control && SendMessageTimeoutW(control, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 200, &icon) && icon)
                return reinterpret_cast<HICON>(icon);
        }
        return nullptr;
    }

    static BOOL CALLBACK FindDefaultButton(HWND window, LPARAM param) {
        wchar_t cls[32] = {};
        GetClassNameW(window, cls, 32);
        if (std::wstring(cls) != L"Button" || (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) != BS_DEFPUSHBUTTON)
            return TRUE;
        *reinterpret_cast<int*>(param) = GetDlgCtrlID(window);
        return FALSE;
    }

    // The button Enter presses: the box's default push button.
    static int DefaultButtonOf(HWND box) {
        int id = 0;
        EnumChildWindows(box, FindDefaultButton, reinterpret_cast<LPARAM>(&id));
        return id;
    }

    void Watch(const std::function<bool()>& probe, const std::vector<int>& answers) {
        HWND handled = nullptr;
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(owner_, MatchBox, reinterpret_cast<LPARAM>(&box));
            if (box && box != handled) {
                const int answer = answers[std::min(seen_.size(), answers.size() - 1)];
                SeenBox seen{TextOf(GetDlgItem(box, 0xFFFF)), probe(), {}, IconOf(box), DefaultButtonOf(box)};
                EnumChildWindows(box, AddButton, reinterpret_cast<LPARAM>(&seen.Buttons));
                handled = box;
                // A box without that button (a message after the question) gets its OK.
                const bool asks = std::find(seen.Buttons.begin(), seen.Buttons.end(), answer) != seen.Buttons.end();
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(asks ? answer : IDOK, BN_CLICKED), 0);
                seen_.push_back(std::move(seen));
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
inline std::vector<SeenBox> ClickAndCollectBoxes(
    MainWindow& window, ControlId command, std::function<bool()> probe = [] { return true; }) {
    BoxWatcher watcher(std::move(probe));
    Click(window, command);
    return watcher.Stop();
}

// "Wczytaj plik" through the real open dialog: the dialog's name box gets `path` and OK. An
// empty path cancels instead. Gives the boxes the load showed, each answered with `answer`.
inline std::vector<SeenBox> LoadThroughDialog(MainWindow& window, const std::filesystem::path& path,
                                              int answer = IDOK) {
    BoxWatcher watcher([] { return true; }, answer);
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

// The load's question about a file that does not look like the game's: Yes and No, No the
// default, with the system's warning icon.
inline bool IsNotTheGameFileQuestion(const SeenBox& box) {
    return box.Buttons == std::vector<int>{IDYES, IDNO} && box.Icon == LoadIconW(nullptr, IDI_WARNING) &&
           box.DefaultButton == IDNO && box.Text.rfind(L"Ten plik nie wygląda na plik qb_e.pab.wpc z gry:", 0) == 0;
}

// The box after a load whose files hold other than a save of the selection would write: OK only,
// no icon, and it says so.
inline bool IsHeldOtherThanTickedBox(const SeenBox& box) {
    return box.Buttons == std::vector<int>{IDOK} && box.Icon == nullptr &&
           box.Text.find(L" inne ustawienia ni\u017C zaznaczone teraz w oknie") != std::wstring::npos &&
           box.Text.find(L"Przycisk \u201EZapisz plik\u201D zapisuje to, co jest zaznaczone w oknie") !=
               std::wstring::npos;
}

// The question asked at a save: it asks about saving, never about loading.
inline bool AsksAboutSaving(const SeenBox& box) {
    return box.Text.ends_with(L"Czy mimo to zapisać zmiany w tym pliku?") ||
           box.Text.ends_with(L"Czy zapisać zmiany w tym pliku?");
}

// The save's question about a file replaced since the load by one that looks like the game's:
// Yes and No, No the default, and it says so; never that the file does not look like the game's.
inline bool IsReplacedFileQuestion(const SeenBox& box) {
    return box.Buttons == std::vector<int>{IDYES, IDNO} && box.Icon == LoadIconW(nullptr, IDI_WARNING) &&
           box.DefaultButton == IDNO &&
           box.Text.rfind(L"Od czasu wczytania ten plik został zastąpiony innym", 0) == 0 &&
           box.Text.find(L"Ten plik wygląda na plik qb_e.pab.wpc z gry.") != std::wstring::npos &&
           box.Text.find(L"nie wygląda") == std::wstring::npos && AsksAboutSaving(box);
}

// A file a test loads as the user's game file. The check reads it, so its areas hold the values
// the game ships (the rest is the test's own `fill`).
inline void WriteGameFile(const std::filesystem::path& path, std::uint8_t fill = 0x5C) {
    WriteFileBytes(path, GameFile(FullLength + 64, fill));
}

// True when nobody holds the file open: it can be opened with no sharing at all.
inline bool FileIsClosed(const std::filesystem::path& path) { return HeldOpen(path, GENERIC_READ, 0).Held(); }

}  // namespace trovix::testing_support
