// Keyboard and mouse on the real window: the focus at start, the tab order before and after the
// choices are enabled, the space bar on a button, the arrow keys in the option group, and clicks
// on disabled controls.
#include <gtest/gtest.h>

#include <vector>

#include "click_recorder.h"
#include "expected_form.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::ClickRecorder;
using testing_support::FormTest;
using testing_support::PressKey;
using testing_support::Pump;
namespace ex = expected;
using enum ControlId;

// Drives a live form with key presses and mouse input, then compares the focus Windows reports and
// the checks the form reports with the expected controls. The fixture turns both into ControlId
// values, so a test can state a whole walk through the window as one list. The options and check
// boxes start disabled, so a test that needs them calls EnableChoices before it moves the focus or
// clicks.
constexpr std::array<ControlId, 11> Choices{Option1, Option2, Option3, Option4, Option5,
                                            Check3, Check4, Check5, Check2, Check7, Check8};

class Keyboard : public FormTest {
protected:
    // GetFocus sees only windows of the calling thread, so the form has to live on the test's own
    // thread; no focus there gives None.
    ControlId Focused() const {
        HWND focus = GetFocus();
        return focus == nullptr ? None : static_cast<ControlId>(GetDlgCtrlID(focus));
    }
    // The starting control is not in the result: three presses give three entries.
    std::vector<ControlId> FocusAfterEachPress(int presses, bool shift) {
        std::vector<ControlId> seen;
        for (int i = 0; i < presses; ++i) {
            PressKey(form(), VK_TAB, shift);
            seen.push_back(Focused());
        }
        return seen;
    }
    void EnableChoices() {
        for (ControlId choice : Choices) form().SetEnabled(choice, true);
    }
    // Looks at all five instead of stopping at the first hit, so a second checked option fails the
    // test; None means that none is checked.
    ControlId SelectedOption() const {
        ControlId selected = None;
        for (ControlId option : {Option1, Option2, Option3, Option4, Option5}) {
            if (form_->IsChecked(option)) {
                EXPECT_EQ(selected, None) << "two options selected";
                selected = option;
            }
        }
        return selected;
    }
    // Clicks the middle of a control with the mouse, through the system's input queue.
    void ClickWithMouse(ControlId id) {
        RECT rect{};
        GetWindowRect(form().Control(id), &rect);
        const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        INPUT inputs[3] = {};
        for (INPUT& input : inputs) input.type = INPUT_MOUSE;
        // Absolute positions run from 0 to 65535 across the primary screen. At 1920 pixels wide, x
        // = 960 becomes 960 * 65535 / 1919, rounded to 32785.
        inputs[0].mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        inputs[0].mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // A smaller count means some input was refused. The assertion leaves only this helper; the
        // calling test runs on.
        ASSERT_EQ(SendInput(3, inputs, sizeof(INPUT)), 3u);
        // SendInput returns before the click is handled, so wait for the release. A disabled child
        // passes the mouse to its parent, so the release arrives for it too.
        ASSERT_TRUE(Pump(form(), [](const MSG& m) { return m.message == WM_LBUTTONUP; }))
            << "the mouse release never arrived";
        Pump(form());
    }
};

TEST_F(Keyboard, TabCyclesTheThreeButtonsBeforeALoad) {
    ASSERT_EQ(Focused(), Command1);
    EXPECT_EQ(FocusAfterEachPress(4, false), (std::vector<ControlId>{Command2, Command3, Command1, Command2}));
}

TEST_F(Keyboard, ShiftTabGoesBackwardsBeforeALoad) {
    ASSERT_EQ(Focused(), Command1);
    EXPECT_EQ(FocusAfterEachPress(3, true), (std::vector<ControlId>{Command3, Command2, Command1}));
}

TEST_F(Keyboard, TabFollowsTheFullOrderOnceTheChoicesAreEnabled) {
    EnableChoices();
    // The focus starts on the first entry, so that one comes last: an order A, B, C is walked as
    // B, C, A.
    std::vector<ControlId> wanted(ex::FullTabOrder.begin() + 1, ex::FullTabOrder.end());
    wanted.push_back(ex::FullTabOrder.front());  // and round again
    EXPECT_EQ(FocusAfterEachPress(static_cast<int>(wanted.size()), false), wanted);
    EXPECT_EQ(SelectedOption(), Option1) << "moving the focus selects nothing";
}

TEST_F(Keyboard, ShiftTabFollowsTheFullOrderBackwards) {
    EnableChoices();
    // The first press goes round to the last entry, so A, B, C is walked as C, B, A.
    std::vector<ControlId> wanted(ex::FullTabOrder.rbegin(), ex::FullTabOrder.rend());
    EXPECT_EQ(FocusAfterEachPress(static_cast<int>(wanted.size()), true), wanted);
}

TEST_F(Keyboard, TabSkipsADisabledOrHiddenControl) {
    EnableChoices();
    form().SetEnabled(Option2, false);
    form().SetVisible(Option3, false);
    SetFocus(form().Control(Option1));
    EXPECT_EQ(FocusAfterEachPress(1, false), std::vector<ControlId>{Option5});
}

TEST_F(Keyboard, SpaceActivatesTheFocusedLoadButton) {
    ASSERT_EQ(Focused(), Command1);
    ClickRecorder recorder(form().Handle());
    PressKey(form(), VK_SPACE);
    EXPECT_EQ(recorder.Clicks(), std::vector<ControlId>{Command1});
}

TEST_F(Keyboard, ArrowKeysMoveTheSelectionWithinTheOptionGroup) {
    EnableChoices();
    SetFocus(form().Control(Option1));
    // The group runs 1, 2, 3, 5, 4, not by number. Right acts as Down and Left as Up, and each
    // press moves focus and selection together.
    const std::vector<std::pair<WORD, ControlId>> steps{
        {VK_DOWN, Option2}, {VK_DOWN, Option3}, {VK_RIGHT, Option5}, {VK_DOWN, Option4},
        {VK_DOWN, Option1},  // round to the first
        {VK_UP, Option4},    {VK_LEFT, Option5}};
    for (const auto& [key, option] : steps) {
        PressKey(form(), key);
        EXPECT_EQ(Focused(), option);
        EXPECT_EQ(SelectedOption(), option);
    }
}

TEST_F(Keyboard, ArrowKeysSkipADisabledOption) {
    EnableChoices();
    form().SetEnabled(Option2, false);
    SetFocus(form().Control(Option1));
    PressKey(form(), VK_DOWN);
    EXPECT_EQ(Focused(), Option3);
    EXPECT_EQ(SelectedOption(), Option3);
}

TEST_F(Keyboard, ArrowKeysLeaveTheCheckBoxes) {
    EnableChoices();
    SetFocus(form().Control(Check3));
    PressKey(form(), VK_DOWN);
    EXPECT_EQ(Focused(), Check3);
    EXPECT_EQ(SelectedOption(), Option1);
}

TEST_F(Keyboard, MouseClicksOnDisabledChoicesChangeNothing) {
    // EnableChoices has not run, so both targets are still disabled.
    ClickRecorder recorder(form().Handle());
    ClickWithMouse(Option2);
    ClickWithMouse(Check4);
    EXPECT_EQ(SelectedOption(), Option1);
    EXPECT_FALSE(form().IsChecked(Check4));
    EXPECT_TRUE(form().IsChecked(Check3));
    EXPECT_TRUE(recorder.Clicks().empty());
}

TEST_F(Keyboard, MouseClicksReachTheButtonsAndEnabledChoices) {
    EnableChoices();
    ClickRecorder recorder(form().Handle());
    // Each click is pumped through before the next, so the recorded order must match this list.
    for (ControlId id : {Command1, Command2, Command3, Option3, Check4}) ClickWithMouse(id);
    EXPECT_EQ(recorder.Clicks(), (std::vector<ControlId>{Command1, Command2, Command3, Option3, Check4}));
    EXPECT_EQ(SelectedOption(), Option3) << "the group stays exclusive";
    EXPECT_TRUE(form().IsChecked(Check4));
}

}  // namespace
}  // namespace trovix
