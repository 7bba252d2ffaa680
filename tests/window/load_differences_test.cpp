// What a loaded file holds that a save of the selection would change: every area whose group has a
// setting ticked that the area does not already hold, known or not; never an area whose group has
// nothing ticked.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "load_differences.h"

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The areas' findings from their bytes, as a load makes them.
std::array<AreaFinding, 3> Holding(const Bytes& pack, const Bytes& arrow, const Bytes& meter) {
    return {RecogniseArea(FileAreas[0], pack), RecogniseArea(FileAreas[1], arrow), RecogniseArea(FileAreas[2], meter)};
}

Bytes Pack(ItemPack pack) { return SettingBytes(FileArea::Pack, pack); }
Bytes Arrow(GaugeColour colour) { return SettingBytes(FileArea::Arrow, colour); }
Bytes Meter(GaugeColour colour) { return SettingBytes(FileArea::Meter, colour); }

constexpr SaveSelection StartUp{ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal};

struct DifferenceCase {
    const char* Name;
    std::array<AreaFinding, 3> Held;
    SaveSelection Selection;
    std::vector<FileArea> Differing;  // in FileAreas order
};

void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.Name; }

const Bytes Unknown{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};

const DifferenceCase DifferenceCases[] = {
    {"Unmodded",
     Holding(Pack(ItemPack::NormalItems), Arrow(GaugeColour::Normal), Meter(GaugeColour::Normal)),
     StartUp,
     {}},
    {"AnotherPack",
     Holding(Pack(ItemPack::ZooPak2), Arrow(GaugeColour::Normal), Meter(GaugeColour::Normal)),
     StartUp,
     {FileArea::Pack}},
    {"AnotherArrowColour",
     Holding(Pack(ItemPack::NormalItems), Arrow(GaugeColour::Violet), Meter(GaugeColour::Normal)),
     StartUp,
     {FileArea::Arrow}},
    {"AnotherMeterColour",
     Holding(Pack(ItemPack::NormalItems), Arrow(GaugeColour::Normal), Meter(GaugeColour::Yellow)),
     StartUp,
     {FileArea::Meter}},
    {"AllThree",
     Holding(Pack(ItemPack::HeadPak4), Arrow(GaugeColour::Yellow), Meter(GaugeColour::Violet)),
     StartUp,
     {FileArea::Pack, FileArea::Arrow, FileArea::Meter}},
    {"WhatIsTickedAlready",
     Holding(Pack(ItemPack::QuarnPak3), Arrow(GaugeColour::Violet), Meter(GaugeColour::Yellow)),
     {ItemPack::QuarnPak3, GaugeColour::Violet, GaugeColour::Yellow},
     {}},
    // Nothing ticked writes nothing: never a difference, whatever the area holds.
    {"NothingTickedForTheGauges",
     Holding(Pack(ItemPack::NormalItems), Arrow(GaugeColour::Violet), Unknown),
     {ItemPack::NormalItems, std::nullopt, std::nullopt},
     {}},
    {"NothingTickedAtAll", Holding(Unknown, Unknown, Unknown), {}, {}},
    {"AnUnknownArea",
     Holding(Pack(ItemPack::NormalItems), Unknown, Meter(GaugeColour::Normal)),
     StartUp,
     {FileArea::Arrow}},
    // The normal colour's bytes differ between the gauges: ARROW's normal in the METER area is unknown.
    {"ArrowsNormalInTheMeterArea",
     Holding(Pack(ItemPack::NormalItems), Arrow(GaugeColour::Normal), Arrow(GaugeColour::Normal)),
     StartUp,
     {FileArea::Meter}},
    {"AFileEndingBeforeAndInsideTheAreas",
     Holding({}, {0x3C, 0x00}, Meter(GaugeColour::Normal)),
     StartUp,
     {FileArea::Pack, FileArea::Arrow}},
};

class Differences : public testing::TestWithParam<DifferenceCase> {};

TEST_P(Differences, AreTheAreasASaveOfTheSelectionWouldChange) {
    const DifferenceCase& c = GetParam();
    const std::vector<AreaDifference> found = DifferencesFromSelection(c.Held, c.Selection);
    std::vector<FileArea> areas;
    for (const AreaDifference& difference : found) {
        areas.push_back(difference.Held.Place.Area);
        const std::size_t index = static_cast<std::size_t>(difference.Held.Place.Area);
        EXPECT_EQ(difference.Held, c.Held[index]) << "the difference carries what the file holds";
        EXPECT_NE(SettingBytes(difference.Held.Place.Area, difference.Ticked), difference.Held.Bytes);
    }
    EXPECT_EQ(areas, c.Differing);
}

INSTANTIATE_TEST_SUITE_P(Cases, Differences, testing::ValuesIn(DifferenceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// What a save would write is the setting ticked for the area's group.
TEST(Differences, NameWhatASaveWouldWrite) {
    const auto found = DifferencesFromSelection(
        Holding(Pack(ItemPack::ZooPak2), Arrow(GaugeColour::Violet), Meter(GaugeColour::Yellow)),
        {ItemPack::ModPak1, GaugeColour::Yellow, GaugeColour::Normal});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Ticked, AreaSetting{ItemPack::ModPak1});
    EXPECT_EQ(found[1].Ticked, AreaSetting{GaugeColour::Yellow});
    EXPECT_EQ(found[2].Ticked, AreaSetting{GaugeColour::Normal});
}

}  // namespace
}  // namespace trovix
