// The pack options and colour boxes on the real window, once a file is loaded: the description
// and the zoo warning follow the selected pack, and each box's click reaches its gauge's rule.
// The rules' own cases are in selection_rules_test.cpp, over a stand-in for the window.
#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_texts.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
using enum ControlId;

class Choices : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteGameFile(file, 0xAA);
        ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
        ASSERT_EQ(probe().LoadedFilePath(), file.wstring());
    }
    bool Ticked(ControlId id) { return window().IsChecked(id); }

    TempDir dir;
    std::filesystem::path file = dir / "qb_e.pab.wpc";
};

struct PackCase {
    ControlId Option;
    std::wstring_view Description;
    bool Warning;
};

// Every option in turn, from one that differs, so each change is visible.
TEST_F(Choices, DescriptionAndWarningFollowTheSelectedPack) {
    const PackCase cases[] = {
        {PackZoo, expected::ZooDescription, true},      {PackMod, expected::ModDescription, false},
        {PackZoo, expected::ZooDescription, true},      {PackHead, expected::HeadDescription, false},
        {PackQuarn, expected::QuarnDescription, false}, {PackNormal, expected::NormalDescription, false},
    };
    EXPECT_EQ(probe().Caption(PackDescription), expected::NormalDescription);
    EXPECT_FALSE(probe().IsVisible(OnlineWarning));
    for (const auto& c : cases) {
        Click(window(), c.Option);
        ASSERT_TRUE(window().IsChecked(c.Option));
        EXPECT_EQ(probe().Caption(PackDescription), c.Description) << static_cast<int>(c.Option);
        EXPECT_EQ(probe().IsVisible(OnlineWarning), c.Warning) << static_cast<int>(c.Option);
        EXPECT_TRUE(probe().IsVisible(PackDescription));
    }
}

TEST_F(Choices, AClickOnTheSelectedOptionChangesNothing) {
    Click(window(), PackZoo);
    Click(window(), PackZoo);  // the selected one again
    EXPECT_EQ(probe().Caption(PackDescription), expected::ZooDescription);
    EXPECT_TRUE(probe().IsVisible(OnlineWarning));
    for (const ControlId option : Options) EXPECT_EQ(window().IsChecked(option), option == PackZoo);
}

// Each box clicked as a user clicks it, from the start (the normal box of each gauge ticked): a
// normal box is cleared and leaves its gauge with none, another is ticked and clears the normal
// one; the other gauge stays as it was.
TEST_F(Choices, EveryBoxsClickGoesToTheRuleOfItsGauge) {
    const auto atStart = [](ControlId box) { return box == ArrowNormal || box == MeterNormal; };
    for (const ControlId clicked : Boxes) {
        for (const ControlId box : Boxes) window().SetChecked(box, atStart(box));
        Click(window(), clicked);
        for (const ControlId box : Boxes) {
            const bool sameGauge = ControlRow(box).Colour->Gauge == ControlRow(clicked).Colour->Gauge;
            EXPECT_EQ(Ticked(box), sameGauge ? box == clicked && !atStart(box) : atStart(box))
                << "box " << static_cast<int>(box) << " after a click on " << static_cast<int>(clicked);
        }
    }
}

// What the program's own change of a box may raise: BN_CLICKED for a box that is clear. The real
// window's dispatch passes it to the rule, which ignores it.
TEST_F(Choices, AClickReportForAClearBoxChangesNothing) {
    window().SetChecked(ArrowViolet, true);  // two ticked in ARROW, as no user could make it
    SendMessageW(window().Handle(), WM_COMMAND, MAKEWPARAM(static_cast<int>(ArrowYellow), BN_CLICKED),
                 reinterpret_cast<LPARAM>(probe().Control(ArrowYellow)));
    Pump(window());
    EXPECT_TRUE(Ticked(ArrowNormal));
    EXPECT_TRUE(Ticked(ArrowViolet));
    EXPECT_FALSE(Ticked(ArrowYellow));
}

}  // namespace
}  // namespace trovix
