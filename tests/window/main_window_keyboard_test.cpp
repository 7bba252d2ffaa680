// Keyboard and mouse on the real window: the focus at start, the tab order before and after the
// selection controls are enabled, the space bar and Enter on a button, the arrow keys in the option group, the keyboard
// cues the keys show, and clicks on disabled controls.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "click_recorder.h"
#include "expected_window.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::ClickRecorder;
using testing_support::MainWindowTest;
using testing_support::PressKey;
using testing_support::Pump;
namespace ex = expected;
using enum ControlId;

constexpr std::array<ControlId, 11> SelectionControls{PackNormal,  PackMod,     PackZoo,     PackHead,
                                                      PackQuarn,   ArrowNormal, ArrowViolet, ArrowYellow,
                                                      MeterNormal, MeterViolet, MeterYellow};

class Keyboard : public MainWindowTest {
protected:
    ControlId Focused() const {
        HWND focus = GetFocus();
        return focus == nullptr ? None : static_cast<ControlId>(GetDlgCtrlID(focus));
    }
    std::vector<ControlId> FocusAfterEachPress(int presses, bool shift) {
        std::vector<ControlId> seen;
        for (int i = 0; i < presses; ++i) {
            PressKey(window(), VK_TAB, shift);
            seen.push_back(Focused());
        }
        return seen;
    }
    void EnableSelectionControls() {
        for (ControlId control : SelectionControls) probe().SetEnabled(control, true);
    }
    ControlId SelectedOption() const {
        ControlId selected = None;
        for (ControlId option : {PackNormal, PackMod, PackZoo, PackHead, PackQuarn}) {
            if (window_->IsChecked(option)) {
                EXPECT_EQ(selected, None) << "two options selected";
                selected = option;
            }
        }
        return selected;
    }
    // Clicks the middle of a control with the mouse, through the system's input queue.
    void ClickWithMouse(ControlId id) {
        RECT rect{};
        GetWindowRect(probe().Control(id), &rect);
        const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        INPUT inputs[3] = {};
        for (INPUT& input : inputs) input.type = INPUT_MOUSE;
        inputs[0].mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        inputs[0].mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(SendInput(3, inputs, sizeof(INPUT)), 3u);
        ASSERT_TRUE(Pump(window(), [](const MSG& m) { return m.message == WM_LBUTTONUP; }))
            << "the mouse release never arrived";
        Pump(window());
    }
};

// Tab and Shift+Tab from a starting control: where the focus goes at each press.
struct TabCase {
    const char* Name;
    bool Loaded;                      // the selection controls enabled, as after a load
    std::vector<ControlId> Disabled;  // then these disabled
    std::vector<ControlId> Hidden;    // and these hidden
    ControlId Start;
    bool Shift;
    std::vector<ControlId> Focus;  // after each press
};

// The full order once loaded, from the save button round to the load button again.
std::vector<ControlId> FullOrderOnceRound() {
    std::vector<ControlId> order(ex::FullTabOrder.begin() + 1, ex::FullTabOrder.end());
    order.push_back(ex::FullTabOrder.front());
    return order;
}

const TabCase TabCases[] = {
    {"BeforeALoadTabCyclesTheThreeButtons",
     false,
     {},
     {},
     LoadButton,
     false,
     {SaveButton, AboutButton, LoadButton, SaveButton}},
    {"BeforeALoadShiftTabGoesBackwards", false, {}, {}, LoadButton, true, {AboutButton, SaveButton, LoadButton}},
    {"OnceLoadedTabFollowsTheFullOrder", true, {}, {}, LoadButton, false, FullOrderOnceRound()},
    {"OnceLoadedShiftTabFollowsItBackwards",
     true,
     {},
     {},
     LoadButton,
     true,
     std::vector<ControlId>(ex::FullTabOrder.rbegin(), ex::FullTabOrder.rend())},
    {"TabSkipsADisabledAndAHiddenControl", true, {PackMod}, {PackZoo}, PackNormal, false, {PackQuarn}},
};

class TabKey : public Keyboard, public testing::WithParamInterface<TabCase> {};

TEST_P(TabKey, MovesTheFocusAndSelectsNothing) {
    const TabCase& c = GetParam();
    if (c.Loaded) EnableSelectionControls();
    for (const ControlId id : c.Disabled) probe().SetEnabled(id, false);
    for (const ControlId id : c.Hidden) window().SetVisible(id, false);
    SetFocus(probe().Control(c.Start));
    ASSERT_EQ(Focused(), c.Start);
    EXPECT_EQ(FocusAfterEachPress(static_cast<int>(c.Focus.size()), c.Shift), c.Focus);
    EXPECT_EQ(SelectedOption(), PackNormal) << "moving the focus selects nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, TabKey, testing::ValuesIn(TabCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, SpaceActivatesTheFocusedLoadButton) {
    ASSERT_EQ(Focused(), LoadButton);
    ClickRecorder recorder(window().Handle());
    PressKey(window(), VK_SPACE);
    EXPECT_EQ(recorder.Clicks(), std::vector<ControlId>{LoadButton});
}

// Enter on the main keyboard or on the keypad (an extended key), pressed once through the system's
// input queue.
void PressEnter(MainWindow& window, bool keypad) {
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = VK_RETURN;
        inputs[i].ki.dwFlags = (keypad ? KEYEVENTF_EXTENDEDKEY : 0) | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
    ASSERT_TRUE(Pump(window, [](const MSG& m) { return m.message == WM_KEYUP && m.wParam == VK_RETURN; }))
        << "the key release never arrived";
    Pump(window);
}

// Enter on the focused control: a push button is pressed, as by Space; an option or a check box
// is left as it is.
struct EnterCase {
    const char* Name;
    ControlId Focus;
    bool Keypad;
    std::vector<ControlId> Clicks;
};

const EnterCase EnterCases[] = {
    {"OnTheLoadButton", LoadButton, false, {LoadButton}},
    {"OnTheSaveButton", SaveButton, false, {SaveButton}},
    {"OnTheAboutButton", AboutButton, false, {AboutButton}},
    {"KeypadOnTheLoadButton", LoadButton, true, {LoadButton}},
    {"KeypadOnTheSaveButton", SaveButton, true, {SaveButton}},
    {"KeypadOnTheAboutButton", AboutButton, true, {AboutButton}},
    {"OnAnOption", PackZoo, false, {}},
    {"KeypadOnAnOption", PackHead, true, {}},
    {"OnACheckBox", ArrowViolet, false, {}},
    {"KeypadOnACheckBox", MeterYellow, true, {}},
};

class EnterKey : public Keyboard, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesAFocusedPushButtonOnly) {
    const EnterCase& c = GetParam();
    EnableSelectionControls();
    SetFocus(probe().Control(c.Focus));
    ASSERT_EQ(Focused(), c.Focus);
    ClickRecorder recorder(window().Handle());  // a button's click runs no command
    PressEnter(window(), c.Keypad);
    EXPECT_EQ(recorder.Clicks(), c.Clicks);
    EXPECT_EQ(Focused(), c.Focus);
    // The selection keeps its start-up values.
    EXPECT_EQ(SelectedOption(), PackNormal);
    for (const ControlId box : {ArrowNormal, MeterNormal}) EXPECT_TRUE(window().IsChecked(box));
    for (const ControlId box : {ArrowViolet, ArrowYellow, MeterViolet, MeterYellow})
        EXPECT_FALSE(window().IsChecked(box));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterKey, testing::ValuesIn(EnterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, ArrowKeysMoveTheSelectionWithinTheOptionGroup) {
    EnableSelectionControls();
    SetFocus(probe().Control(PackNormal));
    const std::vector<std::pair<WORD, ControlId>> steps{{VK_DOWN, PackMod},    {VK_DOWN, PackZoo},
                                                        {VK_RIGHT, PackQuarn}, {VK_DOWN, PackHead},
                                                        {VK_DOWN, PackNormal},  // round to the first
                                                        {VK_UP, PackHead},     {VK_LEFT, PackQuarn}};
    for (const auto& [key, option] : steps) {
        PressKey(window(), key);
        EXPECT_EQ(Focused(), option);
        EXPECT_EQ(SelectedOption(), option);
    }
}

TEST_F(Keyboard, ArrowKeysSkipADisabledOption) {
    EnableSelectionControls();
    probe().SetEnabled(PackMod, false);
    SetFocus(probe().Control(PackNormal));
    PressKey(window(), VK_DOWN);
    EXPECT_EQ(Focused(), PackZoo);
    EXPECT_EQ(SelectedOption(), PackZoo);
}

TEST_F(Keyboard, ArrowKeysLeaveTheCheckBoxes) {
    EnableSelectionControls();
    SetFocus(probe().Control(ArrowNormal));
    PressKey(window(), VK_DOWN);
    EXPECT_EQ(Focused(), ArrowNormal);
    EXPECT_EQ(SelectedOption(), PackNormal);
}

// Records the WM_CHANGEUISTATE messages that reach the window, by subclassing it for the
// recorder's lifetime. Wine keeps no UI state (WM_QUERYUISTATE is always 0 there), so what the
// window asks for is all there is to see.
class UiStateRecorder {
public:
    explicit UiStateRecorder(HWND window) : window_(window) {
        changes_.clear();
        original_ =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Record)));
    }
    ~UiStateRecorder() {
        if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
    UiStateRecorder(const UiStateRecorder&) = delete;
    UiStateRecorder& operator=(const UiStateRecorder&) = delete;

    // Each change as (action, flags): UIS_CLEAR and UISF_HIDEFOCUS, say.
    const std::vector<std::pair<WORD, WORD>>& Changes() const { return changes_; }

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CHANGEUISTATE) changes_.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CallWindowProcW(original_, window, message, wParam, lParam);
    }

    HWND window_;
    static inline WNDPROC original_ = nullptr;
    static inline std::vector<std::pair<WORD, WORD>> changes_;
};

// A key pressed on a focused control, and the cues it shows, as the dialog manager shows them.
struct CueCase {
    const char* Name;
    ControlId Focus;
    WORD Key;
    bool Shift;
    bool Alt;      // held down around the key
    WORD Cleared;  // the UISF_ flags of the one UIS_CLEAR sent; 0 for none
};

const CueCase CueCases[] = {
    {"Tab", LoadButton, VK_TAB, false, false, UISF_HIDEFOCUS},
    {"ShiftTab", SaveButton, VK_TAB, true, false, UISF_HIDEFOCUS},
    {"DownInTheOptions", PackNormal, VK_DOWN, false, false, UISF_HIDEFOCUS},
    {"LeftInTheOptions", PackMod, VK_LEFT, false, false, UISF_HIDEFOCUS},
    {"UpOnACheckBox", ArrowNormal, VK_UP, false, false, UISF_HIDEFOCUS},
    {"RightOnAButton", AboutButton, VK_RIGHT, false, false, UISF_HIDEFOCUS},
    // Only the Alt key's own press shows the cues, not the letter pressed with it.
    {"AltWithALetter", LoadButton, 'Q', false, true, UISF_HIDEFOCUS | UISF_HIDEACCEL},
    {"Space", SaveButton, VK_SPACE, false, false, 0},
    {"Enter", AboutButton, VK_RETURN, false, false, 0},
    {"ALetter", PackZoo, 'A', false, false, 0},
};

class KeyboardCues : public Keyboard, public testing::WithParamInterface<CueCase> {
protected:
    // Alt down, the key pressed and released, Alt up. (Alt pressed alone would start the
    // keyboard's way into the system menu, a modal loop of its own.)
    void PressWithAlt(WORD key) {
        INPUT inputs[4] = {};
        const WORD keys[4] = {VK_MENU, key, key, VK_MENU};
        for (int i = 0; i < 4; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = keys[i];
            inputs[i].ki.dwFlags = i == 2 || i == 3 ? KEYEVENTF_KEYUP : 0;
        }
        ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
        ASSERT_TRUE(Pump(window(), [](const MSG& m) {
            return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == VK_MENU;
        })) << "the Alt key's release never arrived";
    }
};

TEST_P(KeyboardCues, KeyShowsTheCuesOfTheDialogManager) {
    const CueCase& c = GetParam();
    EnableSelectionControls();
    SetFocus(probe().Control(c.Focus));
    Pump(window());
    ClickRecorder clicks(window().Handle());  // a button's click runs no command
    UiStateRecorder recorder(window().Handle());
    if (c.Alt) {
        PressWithAlt(c.Key);
    } else {
        PressKey(window(), c.Key, c.Shift);
    }
    std::vector<std::pair<WORD, WORD>> expected;
    if (c.Cleared != 0) expected.emplace_back(static_cast<WORD>(UIS_CLEAR), c.Cleared);
    EXPECT_EQ(recorder.Changes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardCues, testing::ValuesIn(CueCases),
                         [](const testing::TestParamInfo<CueCase>& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, MouseClicksShowNoKeyboardCues) {
    EnableSelectionControls();
    ClickRecorder clicks(window().Handle());
    UiStateRecorder recorder(window().Handle());
    for (ControlId id : {LoadButton, PackZoo, ArrowViolet}) ClickWithMouse(id);
    EXPECT_EQ(clicks.Clicks().size(), 3u);
    EXPECT_TRUE(recorder.Changes().empty());
}

TEST_F(Keyboard, MouseClicksOnDisabledSelectionControlsChangeNothing) {
    ClickRecorder recorder(window().Handle());
    ClickWithMouse(PackMod);
    ClickWithMouse(ArrowViolet);
    EXPECT_EQ(SelectedOption(), PackNormal);
    EXPECT_FALSE(window().IsChecked(ArrowViolet));
    EXPECT_TRUE(window().IsChecked(ArrowNormal));
    EXPECT_TRUE(recorder.Clicks().empty());
}

TEST_F(Keyboard, MouseClicksReachTheButtonsAndEnabledSelectionControls) {
    EnableSelectionControls();
    ClickRecorder recorder(window().Handle());
    for (ControlId id : {LoadButton, SaveButton, AboutButton, PackZoo, ArrowViolet}) ClickWithMouse(id);
    EXPECT_EQ(recorder.Clicks(), (std::vector<ControlId>{LoadButton, SaveButton, AboutButton, PackZoo, ArrowViolet}));
    EXPECT_EQ(SelectedOption(), PackZoo) << "the group stays exclusive";
    EXPECT_TRUE(window().IsChecked(ArrowViolet));
}

}  // namespace
}  // namespace trovix
