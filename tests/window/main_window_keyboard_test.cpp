// Keyboard and mouse on the real window: the focus at start, the tab order before and after the
// choices are enabled, the space bar on a button, the arrow keys in the option group, and clicks
// on disabled controls.
#include <gtest/gtest.h>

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

constexpr std::array<ControlId, 11> Choices{PackNormal, PackMod, PackZoo, PackHead, PackQuarn,
                                            ArrowNormal, ArrowViolet, ArrowYellow, MeterNormal, MeterViolet, MeterYellow};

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
    void EnableChoices() {
        for (ControlId choice : Choices) window().SetEnabled(choice, true);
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
        GetWindowRect(window().Control(id), &rect);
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

TEST_F(Keyboard, TabCyclesTheThreeButtonsBeforeALoad) {
    ASSERT_EQ(Focused(), LoadButton);
    EXPECT_EQ(FocusAfterEachPress(4, false), (std::vector<ControlId>{SaveButton, AboutButton, LoadButton, SaveButton}));
}

TEST_F(Keyboard, ShiftTabGoesBackwardsBeforeALoad) {
    ASSERT_EQ(Focused(), LoadButton);
    EXPECT_EQ(FocusAfterEachPress(3, true), (std::vector<ControlId>{AboutButton, SaveButton, LoadButton}));
}

TEST_F(Keyboard, TabFollowsTheFullOrderOnceTheChoicesAreEnabled) {
    EnableChoices();
    std::vector<ControlId> wanted(ex::FullTabOrder.begin() + 1, ex::FullTabOrder.end());
    wanted.push_back(ex::FullTabOrder.front());  // and round again
    EXPECT_EQ(FocusAfterEachPress(static_cast<int>(wanted.size()), false), wanted);
    EXPECT_EQ(SelectedOption(), PackNormal) << "moving the focus selects nothing";
}

TEST_F(Keyboard, ShiftTabFollowsTheFullOrderBackwards) {
    EnableChoices();
    std::vector<ControlId> wanted(ex::FullTabOrder.rbegin(), ex::FullTabOrder.rend());
    EXPECT_EQ(FocusAfterEachPress(static_cast<int>(wanted.size()), true), wanted);
}

TEST_F(Keyboard, TabSkipsADisabledOrHiddenControl) {
    EnableChoices();
    window().SetEnabled(PackMod, false);
    window().SetVisible(PackZoo, false);
    SetFocus(window().Control(PackNormal));
    EXPECT_EQ(FocusAfterEachPress(1, false), std::vector<ControlId>{PackQuarn});
}

TEST_F(Keyboard, SpaceActivatesTheFocusedLoadButton) {
    ASSERT_EQ(Focused(), LoadButton);
    ClickRecorder recorder(window().Handle());
    PressKey(window(), VK_SPACE);
    EXPECT_EQ(recorder.Clicks(), std::vector<ControlId>{LoadButton});
}

TEST_F(Keyboard, ArrowKeysMoveTheSelectionWithinTheOptionGroup) {
    EnableChoices();
    SetFocus(window().Control(PackNormal));
    const std::vector<std::pair<WORD, ControlId>> steps{
        {VK_DOWN, PackMod}, {VK_DOWN, PackZoo}, {VK_RIGHT, PackQuarn}, {VK_DOWN, PackHead},
        {VK_DOWN, PackNormal},  // round to the first
        {VK_UP, PackHead},    {VK_LEFT, PackQuarn}};
    for (const auto& [key, option] : steps) {
        PressKey(window(), key);
        EXPECT_EQ(Focused(), option);
        EXPECT_EQ(SelectedOption(), option);
    }
}

TEST_F(Keyboard, ArrowKeysSkipADisabledOption) {
    EnableChoices();
    window().SetEnabled(PackMod, false);
    SetFocus(window().Control(PackNormal));
    PressKey(window(), VK_DOWN);
    EXPECT_EQ(Focused(), PackZoo);
    EXPECT_EQ(SelectedOption(), PackZoo);
}

TEST_F(Keyboard, ArrowKeysLeaveTheCheckBoxes) {
    EnableChoices();
    SetFocus(window().Control(ArrowNormal));
    PressKey(window(), VK_DOWN);
    EXPECT_EQ(Focused(), ArrowNormal);
    EXPECT_EQ(SelectedOption(), PackNormal);
}

TEST_F(Keyboard, MouseClicksOnDisabledChoicesChangeNothing) {
    ClickRecorder recorder(window().Handle());
    ClickWithMouse(PackMod);
    ClickWithMouse(ArrowViolet);
    EXPECT_EQ(SelectedOption(), PackNormal);
    EXPECT_FALSE(window().IsChecked(ArrowViolet));
    EXPECT_TRUE(window().IsChecked(ArrowNormal));
    EXPECT_TRUE(recorder.Clicks().empty());
}

TEST_F(Keyboard, MouseClicksReachTheButtonsAndEnabledChoices) {
    EnableChoices();
    ClickRecorder recorder(window().Handle());
    for (ControlId id : {LoadButton, SaveButton, AboutButton, PackZoo, ArrowViolet}) ClickWithMouse(id);
    EXPECT_EQ(recorder.Clicks(), (std::vector<ControlId>{LoadButton, SaveButton, AboutButton, PackZoo, ArrowViolet}));
    EXPECT_EQ(SelectedOption(), PackZoo) << "the group stays exclusive";
    EXPECT_TRUE(window().IsChecked(ArrowViolet));
}

}  // namespace
}  // namespace trovix
