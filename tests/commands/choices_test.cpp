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

class Choices : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        WriteGameFile(file, 0xAA);
        ASSERT_TRUE(LoadThroughDialog(form(), file).empty());
        ASSERT_EQ(form().LoadedFilePath, file.wstring());
    }
    bool Ticked(ControlId id) { return form().IsChecked(id); }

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
        {ControlId::Option3, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
        {ControlId::Option2, L"Tors graficiaża, BMX i wiele, wiele innych!", false},
        {ControlId::Option3, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
        {ControlId::Option4, L"Parę szalonych głów!", false},
        {ControlId::Option5, L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.", false},
        {ControlId::Option1, NormalText, false},
    };
    EXPECT_EQ(form().Caption(ControlId::Label5), NormalText);
    EXPECT_FALSE(form().IsVisible(ControlId::Label6));
    for (const auto& c : cases) {
        Click(form(), c.Option);
        ASSERT_TRUE(form().IsChecked(c.Option));
        EXPECT_EQ(form().Caption(ControlId::Label5), c.Description) << static_cast<int>(c.Option);
        EXPECT_EQ(form().IsVisible(ControlId::Label6), c.Warning) << static_cast<int>(c.Option);
        EXPECT_TRUE(form().IsVisible(ControlId::Label5));
    }
}

TEST_F(Choices, AClickOnAnOptionThatIsNotSelectedChangesNothing) {
    Click(form(), ControlId::Option3);
    Click(form(), ControlId::Option3);  // the selected one again
    EXPECT_EQ(form().Caption(ControlId::Label5), L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.");
    EXPECT_TRUE(form().IsVisible(ControlId::Label6));
    // A click reported for an option that is not selected (as the program's own changes may
    // raise) is ignored.
    form().OptionClick(ControlId::Option2);
    EXPECT_TRUE(form().IsVisible(ControlId::Label6));
    EXPECT_EQ(form().Caption(ControlId::Label5), L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.");
}

struct TickCase {
    ControlId Box;
    ControlId Others[2];
};

class TickClearsItsGroup : public Choices, public testing::WithParamInterface<TickCase> {};

// All six boxes ticked but the clicked one: the click ticks it and clears exactly the other two
// of its group; the other group keeps all three.
TEST_P(TickClearsItsGroup, OnlyTheOtherTwoOfTheGroupAreCleared) {
    for (const ControlId box : Boxes) form().SetChecked(box, box != GetParam().Box);
    Click(form(), GetParam().Box);
    for (const ControlId box : Boxes) {
        const bool cleared = box == GetParam().Others[0] || box == GetParam().Others[1];
        EXPECT_EQ(Ticked(box), !cleared) << "box " << static_cast<int>(box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, TickClearsItsGroup,
    testing::Values(TickCase{ControlId::Check3, {ControlId::Check4, ControlId::Check5}},
                    TickCase{ControlId::Check4, {ControlId::Check3, ControlId::Check5}},
                    TickCase{ControlId::Check5, {ControlId::Check3, ControlId::Check4}},
                    TickCase{ControlId::Check2, {ControlId::Check7, ControlId::Check8}},
                    TickCase{ControlId::Check7, {ControlId::Check2, ControlId::Check8}},
                    TickCase{ControlId::Check8, {ControlId::Check2, ControlId::Check7}}),
    [](const auto& info) { return "Check" + std::to_string(static_cast<int>(info.param.Box) - 1020); });

TEST_F(Choices, ClearingTheOnlyTickedBoxLeavesItsGroupEmpty) {
    ASSERT_TRUE(Ticked(ControlId::Check3));
    Click(form(), ControlId::Check3);
    EXPECT_FALSE(Ticked(ControlId::Check3));
    EXPECT_FALSE(Ticked(ControlId::Check4));
    EXPECT_FALSE(Ticked(ControlId::Check5));
    EXPECT_TRUE(Ticked(ControlId::Check2));
    // Ticking one in the empty group ticks it and changes nothing else.
    Click(form(), ControlId::Check5);
    EXPECT_TRUE(Ticked(ControlId::Check5));
    EXPECT_FALSE(Ticked(ControlId::Check3));
    EXPECT_TRUE(Ticked(ControlId::Check2));
}

TEST_F(Choices, AClickReportedForAClearBoxChangesNothing) {
    form().SetChecked(ControlId::Check4, true);  // two ticked in ARROW, as no user could make it
    form().CheckClick(ControlId::Check5);        // a click reported for a box that is clear
    EXPECT_TRUE(Ticked(ControlId::Check3));
    EXPECT_TRUE(Ticked(ControlId::Check4));
}

}  // namespace
}  // namespace trovix
