// The captions each font must fit, read from the control table, and the choice of a face and
// size over a measure given here (the Windows side measures with the machine's fonts).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "caption_fit.h"

namespace trovix {
namespace {

TEST(CaptionsInFont, CoverEveryCaptionedControlOnceAndEveryDescription) {
    std::multiset<ControlId> seen;
    for (const FontRole role : {FontRole::Default, FontRole::Heading, FontRole::Description}) {
        for (const CaptionPlace& caption : CaptionsInFont(role)) {
            EXPECT_EQ(ControlRow(caption.Id).Font, role);
            EXPECT_FALSE(caption.Caption.empty());
            seen.insert(caption.Id);
        }
    }
    for (const ControlSpec& spec : ControlTable()) {
        if (spec.Kind == ControlKind::Line) {
            EXPECT_EQ(seen.count(spec.Id), 0u);
            continue;
        }
        EXPECT_EQ(seen.count(spec.Id), spec.Id == ControlId::PackDescription ? PackChoices.size() : 1u)
            << static_cast<int>(spec.Id);
    }
    std::vector<std::wstring_view> descriptions;
    for (const CaptionPlace& caption : CaptionsInFont(FontRole::Description))
        if (caption.Id == ControlId::PackDescription) descriptions.push_back(caption.Caption);
    for (const PackChoice& pack : PackChoices)
        EXPECT_NE(std::ranges::find(descriptions, std::wstring_view(pack.Description)), descriptions.end());
    // The warning that used to lose its last line is among the labels' captions.
    const auto labels = CaptionsInFont(FontRole::Heading);
    EXPECT_TRUE(std::ranges::any_of(labels, [](const CaptionPlace& c) {
        return c.Id == ControlId::OnlineWarning && c.Caption == L"PRZEDMIOTY NIEWIDOCZNE ONLINE" &&
               c.Place.Width == 1815 && c.Place.Height == 615;
    }));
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
