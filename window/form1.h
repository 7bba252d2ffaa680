#pragma once
// Form1, the program's one window: its controls (built from the control table), their state,
// the Load step, painting of the labels and lines, keyboard navigation, and the dispatch of
// clicks to the handlers named after their controls.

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

class Form1 {
public:
    enum class OnClose {
        EndProgram,   // closing posts WM_QUIT: the program's own window
        KeepRunning,  // closing only destroys the window (tests create several in one process)
    };

    // Creates the window with every control in its initial state and runs Load; the window is
    // not shown yet. Empty when the system refuses a window (GetLastError says why).
    static std::unique_ptr<Form1> Create(HINSTANCE instance, OnClose onClose);

    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Shows the window where the window system places it, focus on the first tab stop.
    void Show(int showCommand);

    HWND Handle() const { return window_; }
    // The control's window; nullptr for labels and lines, which the form paints itself.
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
    std::wstring LoadedFilePath;

    // The load command's file chooser; keeps its properties for the whole run.
    CommonDialog CommonDialog1;

    // Event handlers, run on BN_CLICKED from the control of the same name.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void OptionClick(ControlId option);
    void CheckClick(ControlId box);

private:
    struct ControlState {
        const ControlSpec* Spec;
        HWND Window;  // nullptr for painted controls
        std::wstring Caption;
        std::optional<OleColour> Text;
        bool Visible;
    };

    explicit Form1(OnClose onClose);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool CreateControls(HINSTANCE instance);
    void ApplyStacking();
    void Load();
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
    // Set while the form itself moves the focus: on Windows an unchecked radio button that gets
    // the focus from the keyboard reports a click, which must not select it.
    bool movingFocus_ = false;
};

}  // namespace trovix
