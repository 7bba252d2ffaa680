// The pack options and colour boxes on the real window, once a file is loaded: the description
// and the zoo warning follow the selected pack, and a ticked box clears the rest of its gauge.
// (The rules themselves are also tested natively, in selection_rules_test.cpp.)
#include <gtest/gtest.h>

#include "case_names.h"
#include "colour_box_cases.h"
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
        ASSERT_EQ(window().LoadedFilePath(), file.wstring());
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
    EXPECT_EQ(window().Caption(PackDescription), expected::NormalDescription);
    EXPECT_FALSE(window().IsVisible(OnlineWarning));
    for (const auto& c : cases) {
        Click(window(), c.Option);
        ASSERT_TRUE(window().IsChecked(c.Option));
        EXPECT_EQ(window().Caption(PackDescription), c.Description) << static_cast<int>(c.Option);
        EXPECT_EQ(window().IsVisible(OnlineWarning), c.Warning) << static_cast<int>(c.Option);
        EXPECT_TRUE(window().IsVisible(PackDescription));
    }
}

TEST_F(Choices, AClickOnTheSelectedOptionChangesNothing) {
    Click(window(), PackZoo);
    Click(window(), PackZoo);  // the selected one again
    EXPECT_EQ(window().Caption(PackDescription), expected::ZooDescription);
    EXPECT_TRUE(window().IsVisible(OnlineWarning));
    for (const ControlId option : Options) EXPECT_EQ(window().IsChecked(option), option == PackZoo);
}

class TickClearsItsGauge : public Choices, public testing::WithParamInterface<TickCase> {};

// All six boxes ticked but the clicked one: the click ticks it and clears exactly the other two
// of its gauge; the other gauge keeps all three.
TEST_P(TickClearsItsGauge, OnlyTheOtherTwoOfTheGaugeAreCleared) {
    for (const ControlId box : Boxes) window().SetChecked(box, box != GetParam().Box);
    Click(window(), GetParam().Box);
    for (const ControlId box : Boxes) {
        const bool cleared = box == GetParam().Others[0] || box == GetParam().Others[1];
        EXPECT_EQ(Ticked(box), !cleared) << "box " << static_cast<int>(box);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, TickClearsItsGauge, testing_support::EveryColourBox, testing_support::TickCaseName);

TEST_F(Choices, ClearingTheOnlyTickedBoxLeavesItsGaugeEmpty) {
    ASSERT_TRUE(Ticked(ArrowNormal));
    Click(window(), ArrowNormal);
    EXPECT_FALSE(Ticked(ArrowNormal));
    EXPECT_FALSE(Ticked(ArrowViolet));
    EXPECT_FALSE(Ticked(ArrowYellow));
    EXPECT_TRUE(Ticked(MeterNormal));
    // Ticking one in the empty gauge ticks it and changes nothing else.
    Click(window(), ArrowYellow);
    EXPECT_TRUE(Ticked(ArrowYellow));
    EXPECT_FALSE(Ticked(ArrowNormal));
    EXPECT_TRUE(Ticked(MeterNormal));
}

// What the program's own change of a box may raise: BN_CLICKED for a box that is clear. The real
// window's dispatch passes it to the rule, which ignores it.
TEST_F(Choices, AClickReportForAClearBoxChangesNothing) {
    window().SetChecked(ArrowViolet, true);  // two ticked in ARROW, as no user could make it
    SendMessageW(window().Handle(), WM_COMMAND, MAKEWPARAM(static_cast<int>(ArrowYellow), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window().Control(ArrowYellow)));
    Pump(window());
    EXPECT_TRUE(Ticked(ArrowNormal));
    EXPECT_TRUE(Ticked(ArrowViolet));
    EXPECT_FALSE(Ticked(ArrowYellow));
}

}  // namespace
}  // namespace trovix
