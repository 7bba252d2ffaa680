#pragma once
// The program's one window: its controls, built from the control table, and their state; the
// dispatch of clicks to the three commands and the selection rules; keyboard navigation; painting
// of the labels and lines.

#include <windows.h>

#include <shellapi.h>  // HDROP

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control_table.h"
#include "control_view.h"
#include "file_and_copies.h"
#include "file_frame.h"
#include "file_steps.h"
#include "font_set.h"
#include "gdi_handles.h"
#include "loaded_file_state.h"
#include "messages.h"
#include "save_plan.h"
#include "wine_detection_win32.h"

namespace trovix {

class MainWindow final : public ControlView {
public:
    // Creates the window with every control in its initial state; the window is not shown yet.
    // Empty when the system refuses a window (GetLastError says why). Closing it ends the program
    // (posts WM_QUIT).
    static std::unique_ptr<MainWindow> Create(HINSTANCE instance);

    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window where the window system places it, focus on the first tab stop.
    void Show(int showCommand);

    // The window's handle; everything a user sees of a windowed control is read through its own
    // window (GetDlgItem by its ID, then IsWindowEnabled, BM_GETCHECK, GetWindowText, WM_GETFONT),
    // so the window gives no accessors for those.
    HWND Handle() const { return window_; }

    // What the selection rules set (ControlView). Option buttons: selected (selecting one clears
    // the others of the group). Check boxes: ticked. Neither raises a click.
    bool IsChecked(ControlId id) const override;
    void SetChecked(ControlId id, bool checked) override;
    void SetCaption(ControlId id, std::wstring caption) override;
    void SetVisible(ControlId id, bool visible) override;

    // Labels and lines have no window of their own: this is what the window paints for one,
    // the only view of it besides its pixels.
    struct PaintedControl {
        std::wstring Caption;
        bool Visible;
        HFONT Font;
        RECT Rect;  // in the client area, in pixels at the current DPI
    };
    PaintedControl Painted(ControlId id) const;

    // The file frame (file_frame.cpp) is painted, and given its font, by the window it belongs to.
    void PaintFrame(HWND frame, HDC dc);
    HFONT FrameFont() const { return Font(ControlId::FileFrame); }

    // Tab, Shift+Tab and the arrow keys in the option group, handled before the message is
    // dispatched; these and Alt also show the keyboard cues. True when the message was used up.
    bool HandleNavigationKey(const MSG& message);

    // Loads the file at `path` (a full path) as the load command does with the file the dialog gives:
    // the check, the question about a file that is not the game's, the failure messages, and
    // Loaded(). For a file dropped on the window or named on the command line.
    void LoadFile(const std::wstring& path);

    // The loaded file and its VirtualStore copies, as the load or the last save found them: the
    // files a save writes. No control shows them, so this is their one view from outside.
    struct LoadedFiles {
        std::wstring Path;                 // empty until the load command accepts a file
        std::vector<std::wstring> Copies;  // none when it has none
        bool CopiesOnly = false;           // the user chose at the load to save the copies alone
    };
    LoadedFiles Loaded() const;

private:
    struct ControlState {
        const ControlSpec* Spec;
        HWND Window;  // nullptr for painted controls
        std::wstring Caption;
        bool Visible;
    };

    MainWindow();

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool CreateControls(HINSTANCE instance);
    void LayOut();
    // Sizes the window for its client area at its DPI (unless `resize` is false: it already has
    // that size), then corrects by the client area the system really gave it.
    void ResizeToClient(std::optional<POINT> topLeft, bool resize = true);
    SIZE OuterSizeAt(UINT dpi) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnActivate(WPARAM wParam);
    void OnClicked(ControlId id);
    std::optional<LRESULT> OnControlColour(HDC dc, HWND control);

    // The three commands, run on BN_CLICKED from their buttons.
    void OnLoadClicked();
    void OnSaveClicked();
    void OnAboutClicked();
    // A VirtualStore copy of the loaded file, and what the load (or the last save) saw of it;
    // no state for a copy that appeared since the load.
    struct LoadedCopy {
        std::wstring Path;
        std::optional<LoadedFileState> State;
    };
    // The VirtualStore copies of a file being loaded, each looked at as the file is: every copy
    // there is goes into `copies`; the result names those that saves will not write, and why.
    std::vector<CopyReport> LookAtVirtualStoreCopies(const FileAndCopies& files, std::vector<LoadedCopy>& copies);
    // The save (save_command.cpp): the files core names for the loaded one, each looked at and
    // written; true when every one is written (else a message said what became of each).
    bool SaveLoadedFiles(const SavePlan& plan);
    // Saves the loaded file itself; its save's result when it is written, else nothing (a
    // message said why, or the user answered No).
    std::optional<StepResult> SaveChosenFile(const SavePlan& plan);
    // One file's save: a look, a question where the file is another or changed (No writes
    // nothing, and gives no result), the save of what was seen, asked again while the file
    // changes meanwhile; `state` follows the save. A copy the check does not recognise is never
    // asked about, nor written: Refused.
    std::optional<StepResult> SaveOneFile(const FileTarget& target, const SavePlan& plan,
                                          std::optional<LoadedFileState>& state);
    // Asks `question` about the file at `path`, which holds `findings`; true for Yes (and for None).
    bool AnswersYes(const std::wstring& path, SaveQuestion question, const FileFindings& findings);
    // At the end of a load (loaded_files_report.cpp): one box when the loaded files hold other
    // than a save of the selection would write, saying what they hold.
    void TellWhatTheLoadedFilesHold();
    // Files dropped on the window: one is loaded as if chosen in the dialog; more load nothing.
    void OnFilesDropped(HDROP drop);
    // The user selects an option, by mouse or arrow key: it becomes the one selected, then the
    // selection rules run.
    void SelectOption(ControlId option);

    void Paint(HDC dc);
    void PaintLabel(HDC dc, const ControlState& label);
    void PaintLine(HDC dc, const ControlState& line);
    HBRUSH BrushFor(COLORREF colour);
    RECT PixelRect(const TwipsRect& place) const;
    void InvalidatePainted(const ControlState& control);

    void MoveFocusInTabOrder(int step);
    void MoveInOptionGroup(ControlId focused, int step);
    void FocusWithoutClick(HWND control);
    HWND FirstTabStop() const;

    // The control's window; nullptr for labels and lines, which the window paints itself.
    HWND Control(ControlId id) const;
    void SetEnabled(ControlId id, bool enabled);
    HFONT Font(ControlId id) const { return fonts_.For(State(id).Spec->Font); }
    std::vector<std::wstring> VirtualStoreCopies() const;

    ControlState& State(ControlId id);
    const ControlState& State(ControlId id) const;
    ControlState* StateOfWindow(HWND control);

    const Host host_ = RunsUnderWine() ? Host::Wine : Host::Windows;  // what the messages' advice is for
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    std::wstring loadedFilePath_;
    std::optional<LoadedFileState> loadedState_;  // what the load (or the last save) saw of that file
    std::vector<LoadedCopy> copies_;              // its VirtualStore copies
    bool copiesOnly_ = false;                     // saves write the copies alone
    std::vector<ControlState> controls_;
    std::vector<const ControlState*> paintOrder_;  // painted controls, back to front
    FontSet fonts_;
    std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
    HWND savedFocus_ = nullptr;
    // Set while the window itself moves the focus: on Windows an unchecked radio button that gets
    // the focus from the keyboard reports a click, which must not select it.
    bool movingFocus_ = false;
};

}  // namespace trovix
