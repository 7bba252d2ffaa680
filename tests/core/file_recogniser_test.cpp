// The recogniser on a table of real files: the game's file unmodified, every known setting in each
// area, one byte off in each area, mixed areas, files that end before or inside each area and an
// empty one. The expected bytes come from the format's tables, not from the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "expected_file_bytes.h"
#include "file_recogniser.h"
#include "file_steps_for_tests.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// What one area must be found to hold.
struct Expected {
    AreaContent Content;
    // Set only beside AreaContent::Known, as an ItemPack for the pack area or a GaugeColour for
    // ARROW and METER; the helpers for the other contents pass std::nullopt.
    std::optional<AreaSetting> Setting;
    Bytes Found;  // the bytes the finding carries
};

Expected KnownPack(ItemPack pack) {
    const auto bytes = PackBytes(pack);
    return {AreaContent::Known, pack, {bytes.begin(), bytes.end()}};
}
// `arrow` picks the table: true gives ARROW's bytes, false METER's. A caller that mixes them up
// goes unnoticed for Violet and Yellow and fails for Normal alone.
Expected KnownGaugeArea(GaugeColour colour, bool arrow) {
    const auto bytes = ColourBytes(colour, arrow);
    return {AreaContent::Known, colour, {bytes.begin(), bytes.end()}};
}
Expected Unknown(Bytes bytes) { return {AreaContent::Unknown, std::nullopt, std::move(bytes)}; }
Expected EndsBefore() { return {AreaContent::EndsBefore, std::nullopt, {}}; }
// `part` is what the file still has of the area, so it is shorter than the area and never empty; a
// file that stops right at an area's first byte belongs under EndsBefore.
Expected EndsInside(Bytes part) { return {AreaContent::EndsInside, std::nullopt, std::move(part)}; }

struct FileCase {
    std::string Name;
    // A function, so the file's bytes are built when the test runs instead of being held in every
    // parameter.
    std::function<Bytes()> Content;
    std::array<Expected, 3> Areas;  // pack, ARROW, METER
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.Name; }

const Expected NormalPack = KnownPack(ItemPack::NormalItems);
const Expected NormalArrow = KnownGaugeArea(GaugeColour::Normal, true);
const Expected NormalMeter = KnownGaugeArea(GaugeColour::Normal, false);

constexpr ItemPack AllPacks[] = {ItemPack::NormalItems, ItemPack::ModPak1, ItemPack::ZooPak2, ItemPack::QuarnPak3,
                                 ItemPack::HeadPak4};
constexpr GaugeColour AllColours[] = {GaugeColour::Normal, GaugeColour::Violet, GaugeColour::Yellow};
// Runs parallel to AllPacks, as ColourNames does to AllColours: the loops take their length from
// the enum arrays, so a value added there needs its name at the same position here. The names
// become parts of test names, so letters and digits only.
constexpr const char* PackNames[] = {"Normal", "Mod", "Zoo", "Quarn", "Head"};
constexpr const char* ColourNames[] = {"Normal", "Violet", "Yellow"};

// Does no bounds check: offset + length must not pass the end of `file`. With offset 0 it cuts a
// file short, which is how the truncated cases are made.
Bytes Slice(const Bytes& file, std::uint64_t offset, std::size_t length) {
    return {file.begin() + static_cast<std::ptrdiff_t>(offset),
            file.begin() + static_cast<std::ptrdiff_t>(offset + length)};
}

std::vector<FileCase> Cases() {
    std::vector<FileCase> cases;
    // The 100 bytes past FullLength show that a file may go on after its last area and still be
    // recognised.
    cases.push_back({"Unmodified", [] { return GameFile(FullLength + 100); }, {NormalPack, NormalArrow, NormalMeter}});
    // Exactly as long as the last area's end: the file holds all three.
    cases.push_back(
        {"EndsRightAfterThePack", [] { return GameFile(FullLength); }, {NormalPack, NormalArrow, NormalMeter}});

    for (std::size_t i = 0; i < std::size(AllPacks); ++i)
        cases.push_back({std::string("Pack") + PackNames[i],
                         [pack = AllPacks[i]] {
                             return GameFile(FullLength, 0x11, {pack, GaugeColour::Normal, GaugeColour::Normal});
                         },
                         {KnownPack(AllPacks[i]), NormalArrow, NormalMeter}});
    // Each colour is tried in one gauge area while the other stays Normal, so a recogniser that
    // read both from one place would fail.
    for (std::size_t i = 0; i < std::size(AllColours); ++i) {
        const GaugeColour colour = AllColours[i];
        cases.push_back({std::string("Arrow") + ColourNames[i],
                         [colour] {
                             return GameFile(FullLength, 0x11, {ItemPack::NormalItems, colour, GaugeColour::Normal});
                         },
                         {NormalPack, KnownGaugeArea(colour, true), NormalMeter}});
        cases.push_back({std::string("Meter") + ColourNames[i],
                         [colour] {
                             return GameFile(FullLength, 0x11, {ItemPack::NormalItems, GaugeColour::Normal, colour});
                         },
                         {NormalPack, NormalArrow, KnownGaugeArea(colour, false)}});
    }

    // One byte off, at every byte of each area in turn; the other areas stay known.
    struct AreaAt {
        const char* Name;
        std::uint64_t Offset;
        std::size_t Length;
        // Pack is 0, ARROW 1 and METER 2, the order of FileCase::Areas, which is the reverse of
        // their order in the file.
        std::size_t Index;  // in the expected table
    };
    // The lengths 4, 8 and 8 give 20 cases, from PackByteOff0 to MeterByteOff7.
    for (const AreaAt area :
         {AreaAt{"Pack", PackOffset, 4, 0}, AreaAt{"Arrow", ArrowOffset, 8, 1}, AreaAt{"Meter", MeterOffset, 8, 2}}) {
        for (std::size_t k = 0; k < area.Length; ++k) {
            const auto make = [area, k] {
                Bytes file = GameFile(FullLength + 3);
                // Flipping the lowest bit is sure to change the byte, whatever it held: METER's
                // first byte 0x08 becomes 0x09. A match that skipped any byte of an area would
                // still call that case known.
                file[area.Offset + k] ^= 0x01;
                return file;
            };
            FileCase c{
                std::string(area.Name) + "ByteOff" + std::to_string(k), make, {NormalPack, NormalArrow, NormalMeter}};
            // Only the damaged area's expectation is replaced, and with the damaged bytes
            // themselves: the finding must carry what the file holds, not the nearest known
            // setting.
            c.Areas[area.Index] = Unknown(Slice(make(), area.Offset, area.Length));
            cases.push_back(std::move(c));
        }
    }

    // Mixed: known settings beside bytes that are none.
    cases.push_back({"AllFillBytes",
                     [] { return Bytes(FullLength + 8, 0xAA); },
                     {Unknown(Bytes(4, 0xAA)), Unknown(Bytes(8, 0xAA)), Unknown(Bytes(8, 0xAA))}});
    // An area given as std::nullopt keeps the fill byte, here 0x00, so both gauge areas are
    // expected as eight zeros.
    cases.push_back({"ZooPackBesideUnknownBlocks",
                     [] {
                         return GameFile(FullLength, 0x00, {ItemPack::ZooPak2, std::nullopt, std::nullopt});
                     },
                     {KnownPack(ItemPack::ZooPak2), Unknown(Bytes(8, 0)), Unknown(Bytes(8, 0))}});
    cases.push_back(
        {"ReversedPackBesideKnownBlocks",
         [] {
             // The pack is left out here and laid over below: the Normal pack begins 0x0E, 0x9C,
             // 0x8D, and these bytes end 0x8D, 0x9C, 0x0E. The right bytes in the wrong order must
             // not count as known.
             Bytes file = GameFile(FullLength, 0x11, {std::nullopt, GaugeColour::Yellow, GaugeColour::Violet});
             Overlay(file, PackOffset, std::array<std::uint8_t, 4>{0x86, 0x8D, 0x9C, 0x0E});
             return file;
         },
         {Unknown({0x86, 0x8D, 0x9C, 0x0E}), KnownGaugeArea(GaugeColour::Yellow, true),
          KnownGaugeArea(GaugeColour::Violet, false)}});
    // Only Normal differs between ARROW and METER: each area is known by its own table alone.
    cases.push_back({"NormalGaugeAreasSwapped",
                     [] {
                         Bytes file = GameFile();
                         // The two Normal blocks differ in their first byte alone, 0x08 for METER
                         // and 0x3C for ARROW, so a recogniser with one shared table would wrongly
                         // accept this file.
                         Overlay(file, ArrowOffset, ColourBytes(GaugeColour::Normal, false));
                         Overlay(file, MeterOffset, ColourBytes(GaugeColour::Normal, true));
                         return file;
                     },
                     {NormalPack, Unknown({0x08, 0, 0, 0, 0x80, 0, 0, 0}), Unknown({0x3C, 0, 0, 0, 0x80, 0, 0, 0})}});

    // Files that end before or inside an area. In file order: METER, ARROW, pack.
    cases.push_back({"Empty", [] { return Bytes(); }, {EndsBefore(), EndsBefore(), EndsBefore()}});
    cases.push_back({"SixteenBytes", [] { return Bytes(16, 0xAA); }, {EndsBefore(), EndsBefore(), EndsBefore()}});
    // The last byte kept is the one at MeterOffset - 1. No byte of METER is there, so this is
    // EndsBefore and not EndsInside with nothing found.
    cases.push_back({"EndsRightBeforeMeter",
                     [] { return Slice(GameFile(), 0, MeterOffset); },
                     {EndsBefore(), EndsBefore(), EndsBefore()}});
    // Five of METER's eight bytes, all matching Normal so far; a matching start must still give no
    // setting.
    cases.push_back({"EndsInsideMeter",
                     [] { return Slice(GameFile(), 0, MeterOffset + 5); },
                     {EndsBefore(), EndsBefore(), EndsInside({0x08, 0, 0, 0, 0x80})}});
    cases.push_back({"EndsRightBeforeArrow",
                     [] { return Slice(GameFile(), 0, ArrowOffset); },
                     {EndsBefore(), EndsBefore(), NormalMeter}});
    // The shortest possible part, one byte. METER lies earlier in the file and stays fully known.
    cases.push_back({"EndsInsideArrow",
                     [] { return Slice(GameFile(), 0, ArrowOffset + 1); },
                     {EndsBefore(), EndsInside({0x3C}), NormalMeter}});
    // One byte short of the whole pack: two areas are known, yet the file as a whole must not be
    // recognised.
    cases.push_back({"EndsInsidePack",
                     [] { return Slice(GameFile(), 0, PackOffset + 3); },
                     {EndsInside({0x0E, 0x9C, 0x8D}), NormalArrow, NormalMeter}});
    return cases;
}

class LookTable : public ::testing::TestWithParam<FileCase> {};

TEST_P(LookTable, FindsWhatEachAreaHoldsAndLeavesTheFileAsItWas) {
    const FileCase& c = GetParam();
    TempDir dir;
    const fs::path path = dir / "qb_e.pab.wpc";
    const Bytes content = c.Content();
    WriteFileBytes(path, content);
    // A day back, so a write by the recogniser could not hide within the clock's resolution.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    // Read back instead of computed, as a file system may store a time more coarsely than it was
    // set.
    const auto writeTime = fs::last_write_time(path);

    const auto found = LookAt(path);
    // Must stop the test on failure, since std::get below would throw. It also requires findings,
    // not an error, for the short and empty files.
    ASSERT_TRUE(std::holds_alternative<FileFindings>(found));
    const FileFindings& findings = std::get<FileFindings>(found);
    EXPECT_EQ(findings.FileLength, content.size());
    // `order`, `offsets` and FileCase::Areas are all read with the same index, so the three must
    // keep one order.
    const FileArea order[] = {FileArea::Pack, FileArea::Arrow, FileArea::Meter};
    const std::uint64_t offsets[] = {PackOffset, ArrowOffset, MeterOffset};
    bool allKnown = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const AreaFinding& area = findings.Areas[i];
        const Expected& expected = c.Areas[i];
        SCOPED_TRACE("area " + std::to_string(i));
        EXPECT_EQ(area.Place.Area, order[i]);
        EXPECT_EQ(area.Place.Offset, offsets[i]);
        EXPECT_EQ(area.Content, expected.Content);
        EXPECT_EQ(area.Setting, expected.Setting);
        EXPECT_EQ(area.Bytes, expected.Found);
        // Built from the expected table and not from the findings, so Recognised() is checked
        // against an independent answer. EndsInsidePack makes it false at the first area, and it
        // stays false.
        allKnown = allKnown && expected.Content == AreaContent::Known;
    }
    EXPECT_EQ(findings.Recognised(), allKnown);
    EXPECT_EQ(ReadFileBytes(path), content);
    // Equal content alone would miss a rewrite of the same bytes; the write time shows that too.
    EXPECT_EQ(fs::last_write_time(path), writeTime);
}

// The case's name ends the test's name, so two cases with the same name would be rejected by
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(Files, LookTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

// The recogniser knows each choice by exactly the bytes the format gives it.
TEST(RecogniseChoices, EveryChoiceHasTheFormatsBytes) {
    for (const ItemPack pack : AllPacks) {
        const auto bytes = PackBytes(pack);
        EXPECT_EQ(SettingBytes(FileArea::Pack, pack), Bytes(bytes.begin(), bytes.end()));
    }
    // Each colour is checked for both areas, because a swap of the two tables would show only at
    // Normal.
    for (const GaugeColour colour : AllColours) {
        const auto arrow = ColourBytes(colour, true);
        const auto meter = ColourBytes(colour, false);
        EXPECT_EQ(SettingBytes(FileArea::Arrow, colour), Bytes(arrow.begin(), arrow.end()));
        EXPECT_EQ(SettingBytes(FileArea::Meter, colour), Bytes(meter.begin(), meter.end()));
    }
}

}  // namespace
}  // namespace trovix
