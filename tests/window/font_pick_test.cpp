// The captions each font must fit, against what the window can show, and the pick of a face and
// size over a measure given here (the Windows side measures with the machine's fonts).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "caption_fit.h"
#include "captions_in_font.h"
#include "selection_rules.h"

namespace trovix {
namespace {

using testing_support::CaptionsInFont;

// What the window can show in each control: every caption at start, and what the selection rules
// put in a control when each pack is selected in turn.
class ShownCaptions final : public ControlView {
public:
    ShownCaptions() {
        for (const ControlSpec& spec : ControlTable())
            if (spec.Kind != ControlKind::Line) shown_.push_back({spec.Id, CaptionOf(spec)});
        for (const ControlId option : OptionGroup()) {
            selected_ = option;
            OnPackSelected(*this, option);
        }
    }
    bool IsChecked(ControlId id) const override { return id == selected_; }
    void SetChecked(ControlId, bool) override {}
    void SetCaption(ControlId id, std::wstring caption) override { shown_.push_back({id, std::move(caption)}); }
    void SetVisible(ControlId, bool) override {}

    const std::vector<std::pair<ControlId, std::wstring>>& Shown() const { return shown_; }

private:
    ControlId selected_ = ControlId::None;
    std::vector<std::pair<ControlId, std::wstring>> shown_;
};

constexpr FontRole Roles[] = {FontRole::Default, FontRole::Heading, FontRole::Description};

bool InItsControlsPlace(const CaptionPlace& caption) {
    const ControlSpec& row = ControlRow(caption.Id);
    return caption.Kind == row.Kind && caption.Place.Left == row.Place.Left && caption.Place.Top == row.Place.Top &&
           caption.Place.Width == row.Place.Width && caption.Place.Height == row.Place.Height;
}

// Each caption the window can show is measured in its control's font and place, and nothing else
// is: the captions a font must fit are exactly those its controls show.
TEST(EveryCaptionInFont, AsksForEachCaptionTheWindowCanShowInItsControl) {
    const ShownCaptions window;
    ASSERT_GT(window.Shown().size(), ControlTable().size() / 2);
    std::set<std::pair<ControlId, std::wstring>> shown(window.Shown().begin(), window.Shown().end());
    std::set<std::pair<ControlId, std::wstring>> measured;
    for (const FontRole role : Roles) {
        for (const CaptionPlace& caption : CaptionsInFont(role)) {
            SCOPED_TRACE(static_cast<int>(caption.Id));
            EXPECT_EQ(ControlRow(caption.Id).Font, role);
            EXPECT_TRUE(InItsControlsPlace(caption));
            EXPECT_TRUE(measured.emplace(caption.Id, std::wstring(caption.Caption)).second) << "asked twice";
        }
    }
    EXPECT_EQ(measured, shown);
}

// Asked in turn, it stops at the first caption that does not fit, and says so.
TEST(EveryCaptionInFont, StopsAtTheFirstCaptionThatDoesNotFit) {
    for (const FontRole role : Roles) {
        const std::size_t count = CaptionsInFont(role).size();
        ASSERT_GT(count, 0u);
        std::size_t asked = 0;
        EXPECT_TRUE(EveryCaptionInFont(role, [&](const CaptionPlace&) { return ++asked > 0; }));
        EXPECT_EQ(asked, count);
        for (std::size_t failing = 1; failing <= count; ++failing) {
            asked = 0;
            EXPECT_FALSE(EveryCaptionInFont(role, [&](const CaptionPlace&) { return ++asked != failing; }));
            EXPECT_EQ(asked, failing);
        }
    }
}

struct PickCase {
    const char* Name;
    std::vector<int> LargestFitting;  // per face: the largest height at which it fits; 0: none
    FontPick Expected;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.Name; }

class PickFontTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickFontTest, TakesTheFirstFaceAtTheLargestHeightThatFits) {
    const PickCase& c = GetParam();
    std::vector<std::pair<std::size_t, int>> tried;
    std::size_t looked = 0;
    const auto hasFace = [&](std::size_t face) {
        looked = std::max(looked, face + 1);
        return face < c.LargestFitting.size();
    };
    const FontPick pick = PickFont(hasFace, 13, 8, [&](std::size_t face, int height) {
        tried.emplace_back(face, height);
        return height <= c.LargestFitting.at(face);
    });
    EXPECT_EQ(pick.Face, c.Expected.Face);
    EXPECT_EQ(pick.Height, c.Expected.Height);
    // Never outside the sizes allowed, and nothing tried after the pick.
    for (const auto& [face, height] : tried) {
        EXPECT_LE(height, 13);
        EXPECT_GE(height, 8);
    }
    if (c.LargestFitting[c.Expected.Face] >= c.Expected.Height) {
        EXPECT_EQ(tried.back(), (std::pair{c.Expected.Face, c.Expected.Height}));
        // A face after the one that fits is never looked for.
        EXPECT_EQ(looked, c.Expected.Face + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickFontTest,
                         ::testing::Values(PickCase{"TheFirstFaceFitsAtItsSize", {13, 13}, {0, 13}},
                                           PickCase{"TheFirstFaceFitsSmaller", {11, 13}, {0, 11}},
                                           PickCase{"TheFirstFaceFitsAtTheSmallestSize", {8, 13}, {0, 8}},
                                           PickCase{"TheFirstNeverFitsTheSecondDoes", {0, 12}, {1, 12}},
                                           PickCase{"OnlyTheLastFits", {0, 0, 9}, {2, 9}},
                                           PickCase{"NothingFitsTheFirstAtTheSmallest", {0, 0}, {0, 8}},
                                           PickCase{"TooSmallToMatterIsNoFit", {7, 10}, {1, 10}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
