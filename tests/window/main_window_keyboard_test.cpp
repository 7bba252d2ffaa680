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

constexpr std::array<ControlId, 11> Choices{PackNormal,  PackMod,     PackZoo,     PackHead,    PackQuarn,  ArrowNormal,
                                            ArrowViolet, ArrowYellow, MeterNormal, MeterViolet, MeterYellow};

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

// Tab and Shift+Tab from a starting control: where the focus goes at each press.
struct TabCase {
    const char* Name;
    bool Loaded;                      // the choices enabled, as after a load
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
    if (c.Loaded) EnableChoices();
    for (const ControlId id : c.Disabled) window().SetEnabled(id, false);
    for (const ControlId id : c.Hidden) window().SetVisible(id, false);
    SetFocus(window().Control(c.Start));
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

TEST_F(Keyboard, ArrowKeysMoveTheSelectionWithinTheOptionGroup) {
    EnableChoices();
    SetFocus(window().Control(PackNormal));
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
