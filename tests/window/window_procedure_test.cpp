// What the real window's procedure does beyond its commands: a failure thrown by a handler is
// reported in a box and goes no further than the procedure, and the focus leaves with the window
// and comes back to its control when the window is active again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "commands_test_support.h"
#include "expected_texts.h"
#include "messages.h"

namespace {

// Memory running out where the test says: the next allocation on the test's thread fails (the
// others, the box watcher's among them, go on as usual).
thread_local bool failTheNextAllocation = false;

}  // namespace

void* operator new(std::size_t size) {
    if (failTheNextAllocation) {
        failTheNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

namespace trovix {
namespace {

using namespace testing_support;
using enum ControlId;

struct ThrowCase {
    const char* Name;
    void (*Throw)(MainWindow&);
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.Name; }

class AFailureInAHandler : public MainWindowTest, public ::testing::WithParamInterface<ThrowCase> {};

// The box says what happened, the call comes back to its sender, and the window goes on taking
// clicks.
TEST_P(AFailureInAHandler, IsShownAndGoesNoFurther) {
    BoxWatcher watcher;
    EXPECT_NO_THROW(GetParam().Throw(window()));
    failTheNextAllocation = false;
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

INSTANTIATE_TEST_SUITE_P(Cases, AFailureInAHandler,
                         ::testing::Values(
                             // What the procedure is there for: memory runs out in a handler, here the About box's.
                             ThrowCase{"MemoryRunsOut",
                                       [](MainWindow& window) {
                                           failTheNextAllocation = true;
                                           Click(window, AboutButton);
                                       }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A click report as any program can send it: naming no control of the window, or another control
// than the one it comes from. Neither is a click: no box, nothing loaded, and the window goes on.
TEST_F(MainWindowTest, AClickReportThatNamesNoControlOfItsSenderIsNoClick) {
    BoxWatcher watcher;
    const LPARAM load = reinterpret_cast<LPARAM>(probe().Control(LoadButton));
    SendMessageW(window().Handle(), WM_COMMAND, MAKEWPARAM(0x7777, BN_CLICKED), load);
    SendMessageW(window().Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(AboutButton), BN_CLICKED), load);
    EXPECT_TRUE(watcher.Stop().empty()) << "a box for a click nobody made";
    const auto after = ClickAndCollectBoxes(window(), AboutButton);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Text, expected::About);
}

// Another top-level window of the test's thread, to take the activation away.
class OtherWindow {
public:
    OtherWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)) {}
    ~OtherWindow() { DestroyWindow(window_); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    HWND window_;
};

struct ActivationCase {
    const char* Name;
    ControlId Focused;       // where the focus is as the window is left
    bool DisabledMeanwhile;  // that control disabled while another window is active
    ControlId FocusedAfter;  // where the focus is once the window is active again
};

void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.Name; }

class FocusOnActivation : public MainWindowTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(FocusOnActivation, ComesBackToTheControlThatHadIt) {
    const ActivationCase& c = GetParam();
    ASSERT_EQ(GetActiveWindow(), window().Handle());
    SetFocus(probe().Control(c.Focused));
    ASSERT_EQ(GetFocus(), probe().Control(c.Focused));
    OtherWindow other;
    ASSERT_NE(other.Handle(), nullptr);
    SetActiveWindow(other.Handle());
    Pump(window());
    ASSERT_EQ(GetActiveWindow(), other.Handle());
    ASSERT_NE(GetFocus(), probe().Control(c.Focused));
    if (c.DisabledMeanwhile) probe().SetEnabled(c.Focused, false);
    SetActiveWindow(window().Handle());
    Pump(window());
    ASSERT_EQ(GetActiveWindow(), window().Handle());
    EXPECT_EQ(GetFocus(), probe().Control(c.FocusedAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusOnActivation,
                         ::testing::Values(ActivationCase{"TheAboutButton", AboutButton, false, AboutButton},
                                           ActivationCase{"TheSaveButton", SaveButton, false, SaveButton},
                                           // A control that can take no focus now gives way to the
                                           // first that can, as at start-up.
                                           ActivationCase{"AControlDisabledMeanwhile", AboutButton, true, LoadButton}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
