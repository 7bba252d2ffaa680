// The selection rules over a stand-in for the window, natively: what a selected pack shows, the rule
// that keeps each gauge to one ticked box, clicks that the program's own changes may raise, and
// what a save reads when code has turned on more than one control of a kind.
#include "selection_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "case_names.h"
#include "control_table.h"
#include "expected_texts.h"

namespace trovix {
namespace {

using enum ControlId;

// The options and boxes as the window starts, with a caption and visibility for every control.
class StandInControls final : public ControlView {
public:
    StandInControls() {
        for (const ControlSpec& spec : ControlTable()) {
            checked_[spec.Id] = spec.Checked;
            captions_[spec.Id] = CaptionOf(spec);
            visible_[spec.Id] = spec.Visible;
        }
    }
    bool IsChecked(ControlId id) const override { return checked_.at(id); }
    // As it is: the stand-in keeps no group exclusive by itself, so tests can set any state.
    void SetChecked(ControlId id, bool checked) override { checked_.at(id) = checked; }
    void SetCaption(ControlId id, std::wstring caption) override { captions_.at(id) = std::move(caption); }
    void SetVisible(ControlId id, bool visible) override { visible_.at(id) = visible; }

    // A user's click: an option becomes the one selected, a box flips; then its handler runs.
    void Click(ControlId id) {
        if (ControlRow(id).Pack) {
            for (const ControlId option : OptionGroup()) checked_.at(option) = option == id;
            OnPackSelected(*this, id);
        } else {
            checked_.at(id) = !checked_.at(id);
            OnColourBoxClicked(*this, id);
        }
    }
    const std::wstring& Caption(ControlId id) const { return captions_.at(id); }
    bool IsVisible(ControlId id) const { return visible_.at(id); }
    std::vector<ControlId> Checked() const {
        std::vector<ControlId> on;
        for (const auto& [id, checked] : checked_)
            if (checked) on.push_back(id);
        return on;
    }

private:
    std::map<ControlId, bool> checked_;
    std::map<ControlId, std::wstring> captions_;
    std::map<ControlId, bool> visible_;
};

struct PackCase {
    ControlId Option;
    ItemPack Pack;
    bool Warning;
};

class PackSelected : public testing::TestWithParam<PackCase> {};

// From the zoo pack (or to it from the normal one), so every change shows.
TEST_P(PackSelected, ShowsItsDescriptionAndWarnsOnlyForTheZooPack) {
    StandInControls controls;
    const ControlId from = GetParam().Option == PackZoo ? PackNormal : PackZoo;
    controls.Click(from);
    controls.Click(GetParam().Option);
    EXPECT_EQ(controls.Caption(PackDescription), expected::DescriptionOf(GetParam().Pack));
    EXPECT_EQ(controls.IsVisible(OnlineWarning), GetParam().Warning);
}

INSTANTIATE_TEST_SUITE_P(EveryPack, PackSelected,
                         testing::Values(PackCase{PackNormal, ItemPack::NormalItems, false},
                                         PackCase{PackMod, ItemPack::ModPak1, false},
                                         PackCase{PackZoo, ItemPack::ZooPak2, true},
                                         PackCase{PackQuarn, ItemPack::QuarnPak3, false},
                                         PackCase{PackHead, ItemPack::HeadPak4, false}),
                         [](const auto& info) { return testing_support::CaseName(info.param.Pack); });

TEST(SelectionRules, AClickReportedForAnOptionThatIsNotSelectedChangesNothing) {
    StandInControls controls;
    controls.Click(PackZoo);
    OnPackSelected(controls, PackMod);  // as the program's own change of PackMod may report
    EXPECT_EQ(controls.Caption(PackDescription), expected::ZooDescription);
    EXPECT_TRUE(controls.IsVisible(OnlineWarning));
    EXPECT_EQ(controls.Checked(), (std::vector<ControlId>{PackZoo, ArrowNormal, MeterNormal}));
}

TEST(SelectionRules, AClickReportedForAClearBoxChangesNothing) {
    StandInControls controls;
    controls.SetChecked(ArrowViolet, true);  // two ticked in ARROW, as no user could make it
    OnColourBoxClicked(controls, ArrowYellow);
    EXPECT_EQ(controls.Checked(), (std::vector<ControlId>{PackNormal, ArrowNormal, ArrowViolet, MeterNormal}));
}

TEST(SelectionRules, ClearingTheOnlyTickedBoxLeavesItsGaugeWithNone) {
    StandInControls controls;
    controls.Click(ArrowNormal);
    EXPECT_EQ(controls.Checked(), (std::vector<ControlId>{PackNormal, MeterNormal}));
    EXPECT_EQ(SelectionFromControls(controls),
              (SaveSelection{ItemPack::NormalItems, std::nullopt, GaugeColour::Normal}));
}

// Each colour box with the two others of its gauge: what a tick of it must clear.
struct TickCase {
    ControlId Box;
    ControlId Others[2];
};

class TickClearsItsGaugeByTheRules : public testing::TestWithParam<TickCase> {};

// All six boxes ticked but the clicked one: the click ticks it and clears exactly the other two
// of its gauge; the other gauge keeps all three.
TEST_P(TickClearsItsGaugeByTheRules, OnlyTheOtherTwoOfTheGaugeAreCleared) {
    StandInControls controls;
    for (const ControlSpec& spec : ControlTable())
        if (spec.Colour) controls.SetChecked(spec.Id, spec.Id != GetParam().Box);
    controls.Click(GetParam().Box);
    for (const ControlSpec& spec : ControlTable()) {
        if (!spec.Colour) continue;
        const bool cleared = spec.Id == GetParam().Others[0] || spec.Id == GetParam().Others[1];
        EXPECT_EQ(controls.IsChecked(spec.Id), !cleared) << "box " << static_cast<int>(spec.Id);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, TickClearsItsGaugeByTheRules,
                         testing::Values(TickCase{ArrowNormal, {ArrowViolet, ArrowYellow}},
                                         TickCase{ArrowViolet, {ArrowNormal, ArrowYellow}},
                                         TickCase{ArrowYellow, {ArrowNormal, ArrowViolet}},
                                         TickCase{MeterNormal, {MeterViolet, MeterYellow}},
                                         TickCase{MeterViolet, {MeterNormal, MeterYellow}},
                                         TickCase{MeterYellow, {MeterNormal, MeterViolet}}),
                         [](const auto& info) {  // "ArrowViolet"
                             const ColourBox box = *ControlRow(info.param.Box).Colour;
                             return std::string(box.Gauge == FileArea::Arrow ? "Arrow" : "Meter") +
                                    testing_support::CaseName(box.Colour);
                         });

// Contradictory states that only code can make: the first in each read order counts.
struct ReadCase {
    const char* Name;
    std::vector<ControlId> On;
    SaveSelection Expected;
};

class ReadOrder : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadOrder, FirstSelectedOptionAndFirstTickedBoxOfEachGaugeCount) {
    StandInControls controls;
    for (const ControlSpec& spec : ControlTable())
        if (IsSelectionControl(spec)) controls.SetChecked(spec.Id, std::ranges::count(GetParam().On, spec.Id) == 1);
    const std::vector<ControlId> before = controls.Checked();
    EXPECT_EQ(SelectionFromControls(controls), GetParam().Expected);
    EXPECT_EQ(controls.Checked(), before) << "reading changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOrder,
    testing::Values(
        ReadCase{"NothingOn", {}, {}},
        ReadCase{"AllPacks", {PackNormal, PackMod, PackZoo, PackHead, PackQuarn}, {ItemPack::NormalItems, {}, {}}},
        ReadCase{"AllPacksButNormal", {PackMod, PackZoo, PackHead, PackQuarn}, {ItemPack::QuarnPak3, {}, {}}},
        ReadCase{"ModZooHead", {PackMod, PackZoo, PackHead}, {ItemPack::HeadPak4, {}, {}}},
        ReadCase{"ModZoo", {PackMod, PackZoo}, {ItemPack::ZooPak2, {}, {}}},
        ReadCase{"Mod", {PackMod}, {ItemPack::ModPak1, {}, {}}},
        ReadCase{"AllArrows", {ArrowNormal, ArrowViolet, ArrowYellow}, {{}, GaugeColour::Violet, {}}},
        ReadCase{"ArrowNormalYellow", {ArrowNormal, ArrowYellow}, {{}, GaugeColour::Yellow, {}}},
        ReadCase{"ArrowNormal", {ArrowNormal}, {{}, GaugeColour::Normal, {}}},
        ReadCase{"AllMeters", {MeterNormal, MeterViolet, MeterYellow}, {{}, {}, GaugeColour::Normal}},
        ReadCase{"MeterVioletYellow", {MeterViolet, MeterYellow}, {{}, {}, GaugeColour::Violet}},
        ReadCase{"MeterYellow", {MeterYellow}, {{}, {}, GaugeColour::Yellow}},
        ReadCase{"OneOfEach",
                 {PackHead, ArrowViolet, MeterYellow},
                 {ItemPack::HeadPak4, GaugeColour::Violet, GaugeColour::Yellow}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The read orders as the rule documents them, written here as the test's own data: a pack is the
// first selected of Normal, Quarn, Head, Zoo, Mod; ARROW the first ticked of Violet, Yellow,
// Normal; METER the first ticked of Normal, Violet, Yellow.
template <typename Setting>
struct Read {
    ControlId Control;
    Setting Means;
};
constexpr Read<ItemPack> PackOrder[] = {{PackNormal, ItemPack::NormalItems},
                                        {PackQuarn, ItemPack::QuarnPak3},
                                        {PackHead, ItemPack::HeadPak4},
                                        {PackZoo, ItemPack::ZooPak2},
                                        {PackMod, ItemPack::ModPak1}};
constexpr Read<GaugeColour> ArrowOrder[] = {
    {ArrowViolet, GaugeColour::Violet}, {ArrowYellow, GaugeColour::Yellow}, {ArrowNormal, GaugeColour::Normal}};
constexpr Read<GaugeColour> MeterOrder[] = {
    {MeterNormal, GaugeColour::Normal}, {MeterViolet, GaugeColour::Violet}, {MeterYellow, GaugeColour::Yellow}};

// Every set of a kind's controls turned on at once (the others of the window all off): the read
// gives the first of the set in the documented order, and nothing for the other two kinds.
template <typename Setting, std::size_t N, typename Pick>
void ExpectEverySetReadInOrder(const Read<Setting> (&order)[N], Pick pick) {
    for (unsigned set = 1; set < (1u << N); ++set) {
        StandInControls controls;
        for (const ControlSpec& spec : ControlTable())
            if (IsSelectionControl(spec)) controls.SetChecked(spec.Id, false);
        std::optional<Setting> first;
        for (std::size_t i = 0; i < N; ++i) {
            if ((set & (1u << i)) == 0) continue;
            controls.SetChecked(order[i].Control, true);
            if (!first) first = order[i].Means;
        }
        SaveSelection expected;
        pick(expected) = first;
        EXPECT_EQ(SelectionFromControls(controls), expected) << "controls set " << set;
    }
}

TEST(SelectionRules, EverySetOfControlsOnIsReadInTheDocumentedOrder) {
    ExpectEverySetReadInOrder(PackOrder, [](SaveSelection& s) -> std::optional<ItemPack>& { return s.Pack; });
    ExpectEverySetReadInOrder(ArrowOrder,
                              [](SaveSelection& s) -> std::optional<GaugeColour>& { return s.ArrowColour; });
    ExpectEverySetReadInOrder(MeterOrder,
                              [](SaveSelection& s) -> std::optional<GaugeColour>& { return s.MeterColour; });
}

}  // namespace
}  // namespace trovix
