// What the real window's procedure does beyond its commands: a failure thrown by a handler is
// reported in a box and goes no further than the procedure.
#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_texts.h"
#include "messages.h"

namespace trovix {
namespace {

using namespace testing_support;
using enum ControlId;

// A click report naming no control of the window, as any program can send: looking the control
// up throws. The box says what happened, the call comes back to its sender, and the window goes
// on taking clicks.
TEST_F(MainWindowTest, AFailureInAHandlerIsShownAndGoesNoFurther) {
    BoxWatcher watcher;
    EXPECT_NO_THROW(SendMessageW(window().Handle(), WM_COMMAND, MAKEWPARAM(0x7777, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(window().Control(LoadButton))));
    const auto boxes = watcher.Stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, UnexpectedFailureMessage);
    EXPECT_EQ(boxes[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    ASSERT_TRUE(IsWindow(window().Handle()));
    const auto after = ClickAndCollectBoxes(window(), AboutButton);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Text, expected::About);
}

}  // namespace
}  // namespace trovix
