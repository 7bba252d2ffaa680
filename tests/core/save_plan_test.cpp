/*
 * Checks the list of four-byte writes that BuildSavePlan makes from a selection, and the file
 * length LengthAfter predicts for it. No file is opened: plans are compared as values. Identifier
 * and GaugeWrites turn the table's hex rows into expected writes, and the tests compare those with
 * the plan in order, so a right set of writes in another order fails. The coverage test instead
 * maps each write onto the bytes of the areas, and the last test checks lengths around the areas'
 * ends.
 */
#include "save_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "case_names.h"
#include "choice_table.h"

namespace trovix {
namespace {

using namespace testing_support;

// Expected values come from the file format's tables (choice_bytes.table), not from the
// production code.
constexpr std::uint32_t PackArea = PackOffset;
constexpr std::uint32_t ArrowArea = ArrowOffset;
constexpr std::uint32_t MeterArea = MeterOffset;

// The pack's identifier: its four bytes in the table, least significant first.
constexpr std::uint32_t Identifier(ItemPack pack) {
    // For NormalItems the table's bytes 0E 9C 8D 86 give 0x868D9C0E. Each byte is widened to 32
    // unsigned bits before its shift, because a plain byte would be promoted to a signed int and
    // 0x86 << 24 does not fit one.
    const auto bytes = BytesFromHex<4>(RowOf(PackRows, pack).Hex);
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// A colour's area in the table holds X, Y, 0, 0, 0x80, 0, 0, 0: the three writes that leave it
// there, from the area's offset.
SavePlan GaugeWrites(std::uint32_t area, GaugeColour colour) {
    // Any area other than ArrowArea is looked up as METER, so pass only one of these two offsets.
    const auto bytes = BytesFromHex<8>(RowOf(area == ArrowArea ? ArrowRows : MeterRows, colour).Hex);
    const std::array<std::uint8_t, 6> rest{bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]};
    // The fixed 0x80 write below is right only for rows of this shape, so the row is checked
    // first. It has to be an EXPECT: an ASSERT returns without a value, which a function returning
    // a plan cannot do.
    EXPECT_EQ(rest, (std::array<std::uint8_t, 6>{0, 0, 0x80, 0, 0, 0})) << "a table row of another shape";
    // Each write is four bytes wide, so they overlap and their order matters. The second covers
    // area + 1 to area + 4 and puts a zero where the 0x80 belongs; the third then sets it. With X
    // = 0x17 and Y = 0x6B the area goes from 17 00 00 00 to 17 6B 00 00 00 and ends as 17 6B 00 00
    // 80 00 00 00.
    return {{area, bytes[0]}, {area + 1, bytes[1]}, {area + 4, 0x80}};
}

TEST(SavePlan, EmptySelectionGivesEmptyPlan) { EXPECT_TRUE(BuildSavePlan({}).empty()); }

TEST(SavePlan, StartupSelectionGivesSevenWritesInOrder) {
    SavePlan expected{{PackArea, Identifier(ItemPack::NormalItems)}};
    for (const PlannedWrite& write : GaugeWrites(ArrowArea, GaugeColour::Normal)) expected.push_back(write);
    for (const PlannedWrite& write : GaugeWrites(MeterArea, GaugeColour::Normal)) expected.push_back(write);
    // One pack write and three for each gauge. This checks the expectation itself before it is
    // used.
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(BuildSavePlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}), expected);
}

// What the command line's dry run and show rely on: every write of every selection lies wholly
// inside one of the three areas, and a chosen area is covered to its last byte.
TEST(SavePlan, EveryWriteLiesInsideAnAreaAndCoversItWhole) {
    for (const PackChoice& pack : PackChoices) {
        for (const ColourChoice& colour : ColourChoices) {
            // Both gauges get the same colour and nothing is left out, so all three areas must
            // come out covered.
            const SavePlan plan = BuildSavePlan({pack.Pack, colour.Colour, colour.Colour});
            // One flag per byte, with covered[a] belonging to FileAreas[a].
            std::vector<std::vector<bool>> covered;
            for (const AreaPlace& area : FileAreas) covered.emplace_back(area.Length, false);
            for (const PlannedWrite& write : plan) {
                bool inside = false;
                for (std::size_t a = 0; a < FileAreas.size(); ++a) {
                    const AreaPlace& area = FileAreas[a];
                    // A write may end exactly at the area's end: one at offset 4 of an eight-byte
                    // area ends at 8 and fits, one at 5 does not.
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

class PackWrite : public testing::TestWithParam<ChoiceRow<ItemPack>> {};

TEST_P(PackWrite, OnlyPackGivesOneWriteOfItsIdentifier) {
    const SavePlan expected{{PackArea, Identifier(GetParam().Value)}};
    EXPECT_EQ(BuildSavePlan({GetParam().Value, std::nullopt, std::nullopt}), expected);
}

INSTANTIATE_TEST_SUITE_P(AllPacks, PackWrite, testing::ValuesIn(PackRows),
                         [](const auto& info) { return CaseName(info.param.Value); });

struct ColourCase {
    GaugeColour Colour;
    bool Arrow;  // else METER
};

class GaugePlan : public testing::TestWithParam<ColourCase> {};

TEST_P(GaugePlan, OnlyOneGaugeGivesItsThreeWrites) {
    const auto& c = GetParam();
    // Starts with nothing chosen, so the plan may hold writes for the one gauge set below and no
    // others.
    SaveSelection selection;
    (c.Arrow ? selection.ArrowColour : selection.MeterColour) = c.Colour;
    EXPECT_EQ(BuildSavePlan(selection), GaugeWrites(c.Arrow ? ArrowArea : MeterArea, c.Colour));
}

INSTANTIATE_TEST_SUITE_P(BothGauges, GaugePlan,
                         testing::Values(ColourCase{GaugeColour::Normal, true}, ColourCase{GaugeColour::Violet, true},
                                         ColourCase{GaugeColour::Yellow, true}, ColourCase{GaugeColour::Normal, false},
                                         ColourCase{GaugeColour::Violet, false},
                                         ColourCase{GaugeColour::Yellow, false}),
                         [](const auto& info) {
                             // Each colour appears once per gauge, so the prefix is what keeps the
                             // test names unique, as GoogleTest requires.
                             return std::string(info.param.Arrow ? "Arrow" : "Meter") + CaseName(info.param.Colour);
                         });

// Plan order is not file order: the pack area lies last in the file and METER before ARROW. Index
// 0 is the pack, 1 to 3 are ARROW and 4 to 6 METER; without ARROW, METER follows the pack
// directly.
TEST(SavePlan, OrderIsPackThenArrowThenMeter) {
    const auto plan = BuildSavePlan({ItemPack::ZooPak2, GaugeColour::Yellow, GaugeColour::Violet});
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(plan[0].Offset, PackArea);
    EXPECT_EQ(plan[1].Offset, ArrowArea);
    EXPECT_EQ(plan[4].Offset, MeterArea);
    const auto packAndMeter = BuildSavePlan({ItemPack::ZooPak2, std::nullopt, GaugeColour::Violet});
    SavePlan expected{{PackArea, Identifier(ItemPack::ZooPak2)}};
    for (const PlannedWrite& write : GaugeWrites(MeterArea, GaugeColour::Violet)) expected.push_back(write);
    EXPECT_EQ(packAndMeter, expected);
}

// A file shorter than a write's end grows to it; a longer one keeps its length. The ends come
// from the file format: the pack area's 4 bytes, ARROW's and METER's 8.
TEST(SavePlan, LengthAfterIsTheFurthestWriteEndOrTheLength) {
    struct Case {
        std::uint64_t Length;
        SaveSelection Selection;
        std::uint64_t After;
    };
    // With both gauges chosen the last write of the plan is METER's, yet ARROW ends further on, so
    // the furthest end counts and not the last one. The ArrowOffset + 7 and + 8 rows sit on either
    // side of the boundary: one byte short grows, an exact fit stays.
    const Case cases[] = {
        {0, {ItemPack::ZooPak2, std::nullopt, std::nullopt}, PackOffset + 4},
        {16, {std::nullopt, std::nullopt, GaugeColour::Yellow}, MeterOffset + 8},
        {16, {std::nullopt, GaugeColour::Violet, GaugeColour::Yellow}, ArrowOffset + 8},
        {ArrowOffset + 7, {std::nullopt, GaugeColour::Violet, std::nullopt}, ArrowOffset + 8},
        {ArrowOffset + 8, {std::nullopt, GaugeColour::Violet, std::nullopt}, ArrowOffset + 8},
        {PackOffset + 3, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}, PackOffset + 4},
        {2700000, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}, 2700000},
        {5, {}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthAfter(c.Length, BuildSavePlan(c.Selection)), c.After) << "length " << c.Length;
}

}  // namespace
}  // namespace trovix
