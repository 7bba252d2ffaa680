#include "patch_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "case_names.h"

namespace trovix {
namespace {

using testing_support::CaseName;

// Expected values are copied from the file format's tables, not from the production code.
TEST(PatchPlan, EmptySelectionGivesEmptyPlan) { EXPECT_TRUE(BuildPatchPlan({}).empty()); }

TEST(PatchPlan, StartupSelectionGivesSevenWritesInOrder) {
    const PatchPlan expected{{2613932, 0x868D9C0E}, {1397588, 60}, {1397589, 0},  {1397592, 128},
                             {1397540, 8},          {1397541, 0},  {1397544, 128}};
    EXPECT_EQ(BuildPatchPlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}), expected);
}

// What the command line's dry run and show rely on: every write of every selection lies wholly
// inside one of the three areas, and a chosen area is covered to its last byte.
TEST(PatchPlan, EveryWriteLiesInsideAnAreaAndCoversItWhole) {
    for (const PackChoice& pack : PackChoices) {
        for (const ColourChoice& colour : ColourChoices) {
            const PatchPlan plan = BuildPatchPlan({pack.Pack, colour.Colour, colour.Colour});
            std::vector<std::vector<bool>> covered;
            for (const AreaPlace& area : FileAreas) covered.emplace_back(area.Length, false);
            for (const PatchWrite& write : plan) {
                bool inside = false;
                for (std::size_t a = 0; a < FileAreas.size(); ++a) {
                    const AreaPlace& area = FileAreas[a];
                    if (write.Offset < area.Offset || write.Offset + WriteWidth > area.Offset + area.Length) continue;
                    inside = true;
                    for (std::uint32_t k = 0; k < WriteWidth; ++k) covered[a][write.Offset - area.Offset + k] = true;
                }
                EXPECT_TRUE(inside) << "write at offset " << write.Offset;
            }
            for (std::size_t a = 0; a < FileAreas.size(); ++a)
                EXPECT_EQ(std::count(covered[a].begin(), covered[a].end(), false), 0) << FileAreas[a].Name;
        }
    }
}

struct PackCase {
    ItemPack Pack;
    std::uint32_t Identifier;
};

class PackWrite : public testing::TestWithParam<PackCase> {};

TEST_P(PackWrite, OnlyPackGivesOneWriteOfItsIdentifier) {
    const PatchPlan expected{{2613932, GetParam().Identifier}};
    EXPECT_EQ(BuildPatchPlan({GetParam().Pack, std::nullopt, std::nullopt}), expected);
}

INSTANTIATE_TEST_SUITE_P(AllPacks, PackWrite,
                         testing::Values(PackCase{ItemPack::NormalItems, 0x868D9C0E},
                                         PackCase{ItemPack::ModPak1, 0x3CC913BC},
                                         PackCase{ItemPack::ZooPak2, 0x628CF49E},
                                         PackCase{ItemPack::QuarnPak3, 0xE5DC27BA},
                                         PackCase{ItemPack::HeadPak4, 0xF56A8CFB}),
                         [](const auto& info) { return CaseName(info.param.Pack); });

struct ColourCase {
    GaugeColour Colour;
    bool Arrow;  // else METER
    std::uint32_t X, Y;
};

class ColourBlock : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourBlock, OnlyOneBlockGivesItsThreeWrites) {
    const auto& c = GetParam();
    const std::uint32_t b = c.Arrow ? 1397588 : 1397540;
    const PatchPlan expected{{b, c.X}, {b + 1, c.Y}, {b + 4, 128}};
    PatchSelection selection;
    (c.Arrow ? selection.ArrowColour : selection.MeterColour) = c.Colour;
    EXPECT_EQ(BuildPatchPlan(selection), expected);
}

INSTANTIATE_TEST_SUITE_P(
    BothBlocks, ColourBlock,
    testing::Values(ColourCase{GaugeColour::Normal, true, 60, 0}, ColourCase{GaugeColour::Violet, true, 255, 255},
                    ColourCase{GaugeColour::Yellow, true, 23, 107}, ColourCase{GaugeColour::Normal, false, 8, 0},
                    ColourCase{GaugeColour::Violet, false, 255, 255}, ColourCase{GaugeColour::Yellow, false, 23, 107}),
    [](const auto& info) { return std::string(info.param.Arrow ? "Arrow" : "Meter") + CaseName(info.param.Colour); });

TEST(PatchPlan, OrderIsPackThenArrowThenMeter) {
    const auto plan = BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Yellow, GaugeColour::Violet});
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(plan[0].Offset, 2613932u);
    EXPECT_EQ(plan[1].Offset, 1397588u);
    EXPECT_EQ(plan[4].Offset, 1397540u);
    const auto packAndMeter = BuildPatchPlan({ItemPack::ZooPak2, std::nullopt, GaugeColour::Violet});
    const PatchPlan expected{{2613932, 0x628CF49E}, {1397540, 255}, {1397541, 255}, {1397544, 128}};
    EXPECT_EQ(packAndMeter, expected);
}

// A file shorter than a write's end grows to it; a longer one keeps its length. The ends come
// from the file format: pack 2613932 + 4, ARROW 1397588 + 8, METER 1397540 + 8.
TEST(PatchPlan, LengthAfterIsTheFurthestWriteEndOrTheLength) {
    struct Case {
        std::uint64_t Length;
        PatchSelection Selection;
        std::uint64_t After;
    };
    const Case cases[] = {
        {0, {ItemPack::ZooPak2, std::nullopt, std::nullopt}, 2613936},
        {16, {std::nullopt, std::nullopt, GaugeColour::Yellow}, 1397548},
        {16, {std::nullopt, GaugeColour::Violet, GaugeColour::Yellow}, 1397596},
        {1397595, {std::nullopt, GaugeColour::Violet, std::nullopt}, 1397596},
        {1397596, {std::nullopt, GaugeColour::Violet, std::nullopt}, 1397596},
        {2613935, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}, 2613936},
        {2700000, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}, 2700000},
        {5, {}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthAfter(c.Length, BuildPatchPlan(c.Selection)), c.After) << "length " << c.Length;
}

}  // namespace
}  // namespace trovix
