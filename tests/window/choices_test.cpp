// The pack options and colour boxes on the real window, once a file is loaded: the description
// and the zoo warning follow the selected pack, and a ticked box clears the rest of its group.
#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;

const wchar_t* const NormalText =
    L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.";

class Choices : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteFileBytes(file, Bytes(64, 0xAA));
        ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
        ASSERT_EQ(window().LoadedFilePath(), file.wstring());
    }
    bool Ticked(ControlId id) { return window().IsChecked(id); }

    TempDir dir;
    std::filesystem::path file = dir / "qb_e.pab.wpc";
};

struct PackCase {
    ControlId Option;
    const wchar_t* Description;
    bool Warning;
};

// Every option in turn, from one that differs, so each change is visible.
TEST_F(Choices, DescriptionAndWarningFollowTheSelectedPack) {
    const PackCase cases[] = {
        {ControlId::PackZoo, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
        {ControlId::PackMod, L"Tors graficiaża, BMX i wiele, wiele innych!", false},
        {ControlId::PackZoo, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
        {ControlId::PackHead, L"Parę szalonych głów!", false},
        {ControlId::PackQuarn, L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.", false},
        {ControlId::PackNormal, NormalText, false},
    };
    EXPECT_EQ(window().Caption(ControlId::PackDescription), NormalText);
    EXPECT_FALSE(window().IsVisible(ControlId::OnlineWarning));
    for (const auto& c : cases) {
        Click(window(), c.Option);
        ASSERT_TRUE(window().IsChecked(c.Option));
        EXPECT_EQ(window().Caption(ControlId::PackDescription), c.Description) << static_cast<int>(c.Option);
        EXPECT_EQ(window().IsVisible(ControlId::OnlineWarning), c.Warning) << static_cast<int>(c.Option);
        EXPECT_TRUE(window().IsVisible(ControlId::PackDescription));
    }
}

TEST_F(Choices, AClickOnAnOptionThatIsNotSelectedChangesNothing) {
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::PackZoo);  // the selected one again
    EXPECT_EQ(window().Caption(ControlId::PackDescription), L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.");
    EXPECT_TRUE(window().IsVisible(ControlId::OnlineWarning));
    // A click reported for an option that is not selected (as the program's own changes may
    // raise) is ignored.
    window().OnPackSelected(ControlId::PackMod);
    EXPECT_TRUE(window().IsVisible(ControlId::OnlineWarning));
    EXPECT_EQ(window().Caption(ControlId::PackDescription), L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.");
}

struct TickCase {
    ControlId Box;
    ControlId Others[2];
};

class TickClearsItsGroup : public Choices, public testing::WithParamInterface<TickCase> {};

// All six boxes ticked but the clicked one: the click ticks it and clears exactly the other two
// of its group; the other group keeps all three.
TEST_P(TickClearsItsGroup, OnlyTheOtherTwoOfTheGroupAreCleared) {
    for (const ControlId box : Boxes) window().SetChecked(box, box != GetParam().Box);
    Click(window(), GetParam().Box);
    for (const ControlId box : Boxes) {
        const bool cleared = box == GetParam().Others[0] || box == GetParam().Others[1];
        EXPECT_EQ(Ticked(box), !cleared) << "box " << static_cast<int>(box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, TickClearsItsGroup,
    testing::Values(TickCase{ControlId::ArrowNormal, {ControlId::ArrowViolet, ControlId::ArrowYellow}},
                    TickCase{ControlId::ArrowViolet, {ControlId::ArrowNormal, ControlId::ArrowYellow}},
                    TickCase{ControlId::ArrowYellow, {ControlId::ArrowNormal, ControlId::ArrowViolet}},
                    TickCase{ControlId::MeterNormal, {ControlId::MeterViolet, ControlId::MeterYellow}},
                    TickCase{ControlId::MeterViolet, {ControlId::MeterNormal, ControlId::MeterYellow}},
                    TickCase{ControlId::MeterYellow, {ControlId::MeterNormal, ControlId::MeterViolet}}),
    [](const auto& info) { return "Check" + std::to_string(static_cast<int>(info.param.Box) - 1020); });

TEST_F(Choices, ClearingTheOnlyTickedBoxLeavesItsGroupEmpty) {
    ASSERT_TRUE(Ticked(ControlId::ArrowNormal));
    Click(window(), ControlId::ArrowNormal);
    EXPECT_FALSE(Ticked(ControlId::ArrowNormal));
    EXPECT_FALSE(Ticked(ControlId::ArrowViolet));
    EXPECT_FALSE(Ticked(ControlId::ArrowYellow));
    EXPECT_TRUE(Ticked(ControlId::MeterNormal));
    // Ticking one in the empty group ticks it and changes nothing else.
    Click(window(), ControlId::ArrowYellow);
    EXPECT_TRUE(Ticked(ControlId::ArrowYellow));
    EXPECT_FALSE(Ticked(ControlId::ArrowNormal));
    EXPECT_TRUE(Ticked(ControlId::MeterNormal));
}

TEST_F(Choices, AClickReportedForAClearBoxChangesNothing) {
    window().SetChecked(ControlId::ArrowViolet, true);  // two ticked in ARROW, as no user could make it
    window().OnColourBoxClicked(ControlId::ArrowYellow);        // a click reported for a box that is clear
    EXPECT_TRUE(Ticked(ControlId::ArrowNormal));
    EXPECT_TRUE(Ticked(ControlId::ArrowViolet));
}

}  // namespace
}  // namespace trovix
