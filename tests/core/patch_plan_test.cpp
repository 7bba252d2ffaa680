#include "patch_plan.h"

#include <gtest/gtest.h>

namespace trovix {
namespace {

// Expected values are copied from the file format's tables, not from the production code.
TEST(PatchPlan, EmptySelectionGivesEmptyPlan) {
    EXPECT_TRUE(BuildPatchPlan({}).empty());
}

TEST(PatchPlan, StartupSelectionGivesSevenWritesInOrder) {
    const PatchPlan expected{{2613933, 0x868D9C0E}, {1397589, 60}, {1397590, 0}, {1397593, 128},
                             {1397541, 8},          {1397542, 0},  {1397545, 128}};
    EXPECT_EQ(BuildPatchPlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}),
              expected);
}

TEST(PatchPlan, AreaPositionsAreTheFormatsOwn) {
    EXPECT_EQ(PackIdPosition, 0x27E2ADu);
    EXPECT_EQ(ArrowBlockPosition, 0x155355u);
    EXPECT_EQ(MeterBlockPosition, 0x155325u);
}

struct PackCase {
    ItemPack Pack;
    std::uint32_t Identifier;
};

class PackWrite : public testing::TestWithParam<PackCase> {};

TEST_P(PackWrite, OnlyPackGivesOneWriteOfItsIdentifier) {
    const PatchPlan expected{{2613933, GetParam().Identifier}};
    EXPECT_EQ(BuildPatchPlan({GetParam().Pack, std::nullopt, std::nullopt}), expected);
}

INSTANTIATE_TEST_SUITE_P(AllPacks, PackWrite,
                         testing::Values(PackCase{ItemPack::NormalItems, 0x868D9C0E},
                                         PackCase{ItemPack::ModPak1, 0x3CC913BC},
                                         PackCase{ItemPack::ZooPak2, 0x628CF49E},
                                         PackCase{ItemPack::QuarnPak3, 0xE5DC27BA},
                                         PackCase{ItemPack::HeadPak4, 0xF56A8CFB}),
                         [](const auto& info) { return "Pack" + std::to_string(static_cast<int>(info.param.Pack)); });

struct ColourCase {
    GaugeColour Colour;
    bool Arrow;  // else METER
    std::uint32_t X, Y;
};

class ColourBlock : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourBlock, OnlyOneBlockGivesItsThreeWrites) {
    const auto& c = GetParam();
    const std::uint32_t b = c.Arrow ? 1397589 : 1397541;
    const PatchPlan expected{{b, c.X}, {b + 1, c.Y}, {b + 4, 128}};
    PatchSelection selection;
    (c.Arrow ? selection.ArrowColour : selection.MeterColour) = c.Colour;
    EXPECT_EQ(BuildPatchPlan(selection), expected);
}

INSTANTIATE_TEST_SUITE_P(BothBlocks, ColourBlock,
                         testing::Values(ColourCase{GaugeColour::Normal, true, 60, 0},
                                         ColourCase{GaugeColour::Violet, true, 255, 255},
                                         ColourCase{GaugeColour::Yellow, true, 23, 107},
                                         ColourCase{GaugeColour::Normal, false, 8, 0},
                                         ColourCase{GaugeColour::Violet, false, 255, 255},
                                         ColourCase{GaugeColour::Yellow, false, 23, 107}),
                         [](const auto& info) {
                             return std::string(info.param.Arrow ? "Arrow" : "Meter") +
                                    std::to_string(static_cast<int>(info.param.Colour));
                         });

TEST(PatchPlan, OrderIsPackThenArrowThenMeter) {
    const auto plan =
        BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Yellow, GaugeColour::Violet});
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(plan[0].Position, 2613933u);
    EXPECT_EQ(plan[1].Position, 1397589u);
    EXPECT_EQ(plan[4].Position, 1397541u);
    const auto packAndMeter = BuildPatchPlan({ItemPack::ZooPak2, std::nullopt, GaugeColour::Violet});
    const PatchPlan expected{{2613933, 0x628CF49E}, {1397541, 255}, {1397542, 255}, {1397545, 128}};
    EXPECT_EQ(packAndMeter, expected);
}

}  // namespace
}  // namespace trovix
