#pragma once
// The program's one window: its controls (built from the control table), their state, the
// start-up colours, painting of the labels and lines, keyboard navigation, and the dispatch of
// clicks to the commands and choice handlers.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common_dialog.h"
#include "control_table.h"
#include "gdi_handles.h"
#include "ole_colour.h"

namespace trovix {

class MainWindow {
public:
    enum class OnClose {
        EndProgram,   // closing posts WM_QUIT: the program's own window
        KeepRunning,  // closing only destroys the window (tests create several in one process)
    };

    // Creates the window with every control in its initial state and the start-up colours; the window is
    // not shown yet. Empty when the system refuses a window (GetLastError says why).
    static std::unique_ptr<MainWindow> Create(HINSTANCE instance, OnClose onClose);

    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window where the window system places it, focus on the first tab stop.
    void Show(int showCommand);

    HWND Handle() const { return window_; }
    // The control's window; nullptr for labels and lines, which the window paints itself.
    HWND Control(ControlId id) const;

    bool IsEnabled(ControlId id) const;
    void SetEnabled(ControlId id, bool enabled);
    bool IsVisible(ControlId id) const;
    void SetVisible(ControlId id, bool visible);
    // Option buttons: selected (selecting one clears the others of the group). Check boxes:
    // ticked. Neither raises a click.
    bool IsChecked(ControlId id) const;
    void SetChecked(ControlId id, bool checked);
    const std::wstring& Caption(ControlId id) const;
    void SetCaption(ControlId id, std::wstring caption);
    // The control's text colour; empty for push buttons, which keep the system's colours.
    std::optional<OleColour> TextColour(ControlId id) const;
    void SetTextColour(ControlId id, OleColour colour);
    HFONT Font(ControlId id) const;
    // The control's rectangle in pixels at the current DPI, in its parent's client coordinates.
    RECT ControlRect(ControlId id) const { return PixelRect(State(id).Spec->Place); }
    UINT Dpi() const { return dpi_; }

    // Tab, Shift+Tab and the arrow keys in the option group, handled before the message is
    // dispatched. True when the message was used up.
    bool HandleNavigationKey(const MSG& message);

    // The full path of the loaded file; empty until the load command accepts one.
    const std::wstring& LoadedFilePath() const { return loadedFilePath_; }

    // The handlers of the choices, run on BN_CLICKED from an option or a colour box.
    void OnPackSelected(ControlId option);
    void OnColourBoxClicked(ControlId box);

private:
    struct ControlState {
        const ControlSpec* Spec;
        HWND Window;  // nullptr for painted controls
        std::wstring Caption;
        std::optional<OleColour> Text;
        bool Visible;
    };

    explicit MainWindow(OnClose onClose);

    // The three commands, run on BN_CLICKED from their buttons.
    void OnLoadClicked();
    void OnSaveClicked();
    void OnAboutClicked();

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool CreateControls(HINSTANCE instance);
    void ApplyStacking();
    void ApplyStartUpColours();
    void CreateFonts();
    void LayOut();
    void ResizeToClient(std::optional<POINT> topLeft);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnClicked(ControlId id);
    // The user selects an option, by mouse or arrow key: it becomes the one selected, then its
    // Click runs.
    void SelectOption(ControlId option);
    std::optional<LRESULT> OnControlColour(HDC dc, HWND control);

    void Paint(HDC dc);
    void PaintLabel(HDC dc, const ControlState& label);
    void PaintLine(HDC dc, const ControlState& line);
    void PaintFrame(HWND frame, HDC dc);
    HBRUSH BrushFor(COLORREF colour);
    RECT PixelRect(const TwipsRect& place) const;
    void InvalidatePainted(const ControlState& control);

    void MoveFocusInTabOrder(int step);
    void MoveInOptionGroup(ControlId focused, int step);
    void FocusWithoutClick(HWND control);
    HWND FirstTabStop() const;

    ControlState& State(ControlId id);
    const ControlState& State(ControlId id) const;
    ControlState* StateOfWindow(HWND control);

    OnClose onClose_;
    std::wstring loadedFilePath_;
    // The load's file chooser; keeps its properties for the whole run.
    CommonDialog openDialog_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    std::vector<ControlState> controls_;
    std::vector<const ControlState*> paintOrder_;  // painted controls, back to front
    UniqueFont defaultFont_;
    UniqueFont terminatorFont_;
    UniqueFont sansSerifFont_;
    UniqueIcon icon_;
    std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
    HWND savedFocus_ = nullptr;
    // Set while the window itself moves the focus: on Windows an unchecked radio button that gets
    // the focus from the keyboard reports a click, which must not select it.
    bool movingFocus_ = false;
};

}  // namespace trovix
