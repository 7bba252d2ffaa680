/*
 * Saves selections and hand-made plans into real files in a temporary folder and compares the
 * bytes read back. Most tests write a starting file, save through the fixture's Save, which builds
 * the plan and runs ForcedSave, and then check contents and length. Tests that expect a failure,
 * or need a plan no selection gives, call ForcedSave directly. Expected bytes come either from
 * ExpectedAfterSave or from literals written in the test. The cases run from missing and empty
 * files, through short ones that must grow, to files beyond 4 GiB.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "case_names.h"
#include "expected_file_bytes.h"
#include "file_steps_for_tests.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

#ifdef _WIN32
// The failure carries the system's own code, which is named differently on each platform; the
// missing-file test compares against this one name.
constexpr int ENOENT_OR_FILE_NOT_FOUND = 2;  // ERROR_FILE_NOT_FOUND
#else
constexpr int ENOENT_OR_FILE_NOT_FOUND = ENOENT;
#endif

// Sets all three fields, so a save of it touches every area.
const SaveSelection StartupSelection{ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal};

// The parentheses make the first argument a count; in braces both would be read as elements.
Bytes Filled(std::size_t length, std::uint8_t value) { return Bytes(length, value); }

class SaveWriter : public testing::Test {
protected:
    // Must stay declared before target, whose initialiser uses it: members are initialised in the
    // order of their declaration. The target is only a path at first, and each test creates the
    // file itself if it needs one.
    TempDir dir;
    fs::path target = dir / "qb_e.pab.wpc";

    // As the window and the command line save: into an existing file only.
    void Save(const SaveSelection& selection) {
        const auto result = ForcedSave(target, BuildSavePlan(selection));
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
        // own checks. Failure is read only when the save failed, since the message is built only
        // then.
        ASSERT_TRUE(result.Succeeded()) << "reason " << static_cast<int>(result.Failure->Error.Reason)
                                        << ", system code " << result.Failure->Error.SystemCode;
    }
};

// Every selection the window can produce, on a file longer than all areas whose bytes are 0xAA.
class EverySelection : public SaveWriter, public testing::WithParamInterface<SaveSelection> {};

TEST_P(EverySelection, ChangesOnlyTheChosenAreasAndKeepsTheLength) {
    // Longer than the end of the last area, so no selection can make the file grow.
    const Bytes before = Filled(FullLength + 100, 0xAA);
    WriteFileBytes(target, before);
    Save(GetParam());
    const Bytes after = ReadFileBytes(target);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after, ExpectedAfterSave(before, GetParam()));
    // The last byte before and the first byte after each area, as literals: METER fills 1397540 to
    // 1397547, ARROW 1397588 to 1397595 and the pack 2613932 to 2613935. A write one byte off
    // would show here even if the expected bytes were off in the same way.
    for (const std::uint64_t untouched : {1397539u, 1397548u, 1397587u, 1397596u, 2613931u, 2613936u})
        EXPECT_EQ(after[untouched], 0xAA) << "offset " << untouched;
}

std::vector<SaveSelection> AllSelections() {
    // The empty optional stands for a field left unchosen and is a value of its own, which makes 5
    // packs into 6 and 3 colours into 4.
    std::vector<std::optional<ItemPack>> packs{std::nullopt};
    for (const auto& row : PackChoices) packs.push_back(row.Pack);
    std::vector<std::optional<GaugeColour>> colours{std::nullopt};
    for (const auto& row : ColourChoices) colours.push_back(row.Colour);
    std::vector<SaveSelection> all;
    for (const auto& pack : packs)
        for (const auto& arrow : colours)
            for (const auto& meter : colours) all.push_back({pack, arrow, meter});
    return all;  // 6 x 4 x 4 = 96
}

// Each field alone with each of its values, none at all, and a few mixtures; the random test
// below covers the rest of the 96 combinations.
std::vector<SaveSelection> TableSelections() {
    // Four mixtures, 5 packs alone and 3 colours alone for each of two gauges make 15 cases. They
    // must all differ, because SelectionName builds the test name from the selection and
    // GoogleTest rejects duplicates.
    std::vector<SaveSelection> table{{},
                                     StartupSelection,
                                     {ItemPack::ZooPak2, GaugeColour::Yellow, std::nullopt},
                                     {std::nullopt, GaugeColour::Violet, GaugeColour::Yellow}};
    for (const auto& row : PackChoices) table.push_back({row.Pack, std::nullopt, std::nullopt});
    for (const auto& row : ColourChoices) {
        table.push_back({std::nullopt, row.Colour, std::nullopt});
        table.push_back({std::nullopt, std::nullopt, row.Colour});
    }
    return table;
}

std::string SelectionName(const testing::TestParamInfo<SaveSelection>& info) {
    const auto& s = info.param;
    return "Pack" + CaseName(s.Pack) + "Arrow" + CaseName(s.ArrowColour) + "Meter" + CaseName(s.MeterColour);
}

INSTANTIATE_TEST_SUITE_P(Table, EverySelection, testing::ValuesIn(TableSelections()), SelectionName);

TEST_F(SaveWriter, StartupPlanOnTheAaFileLeavesTheFormatsBytes) {
    WriteFileBytes(target, Filled(FullLength + 8, 0xAA));
    Save(StartupSelection);
    // The 0xAA filling shows that the zeros were really written: a byte the save skipped would
    // still read 0xAA.
    EXPECT_EQ(ReadFileRange(target, MeterOffset, 8), (Bytes{0x08, 0, 0, 0, 0x80, 0, 0, 0}));
    EXPECT_EQ(ReadFileRange(target, ArrowOffset, 8), (Bytes{0x3C, 0, 0, 0, 0x80, 0, 0, 0}));
    EXPECT_EQ(ReadFileRange(target, PackOffset, 4), (Bytes{0x0E, 0x9C, 0x8D, 0x86}));
}

TEST_F(SaveWriter, PackOnlyGrowsASixteenByteFileWithZeros) {
    const Bytes head = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    WriteFileBytes(target, head);
    Save({ItemPack::ModPak1, std::nullopt, std::nullopt});
    const Bytes after = ReadFileBytes(target);
    // The pack area is the last one, so its end, 2613932 + 4 = 2613936, is the full length.
    ASSERT_EQ(after.size(), FullLength);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), after.begin()));
    // The gap takes in both gauge areas. Neither was chosen, so not even their fixed 0x80 may
    // appear.
    EXPECT_TRUE(std::all_of(after.begin() + 16, after.begin() + PackOffset, [](auto b) { return b == 0; }));
    EXPECT_EQ(Bytes(after.begin() + PackOffset, after.end()), (Bytes{0xBC, 0x13, 0xC9, 0x3C}));
}

TEST_F(SaveWriter, MeterOnlyGrowsAShortFileToTheAreasEnd) {
    WriteFileBytes(target, Filled(16, 0x55));
    Save({std::nullopt, std::nullopt, GaugeColour::Yellow});
    const Bytes after = ReadFileBytes(target);
    // METER's end, 1397540 + 8. The file must stop there and not grow on to the ARROW or pack
    // area.
    ASSERT_EQ(after.size(), 1397548u);
    EXPECT_EQ(Bytes(after.end() - 8, after.end()), (Bytes{0x17, 0x6B, 0, 0, 0x80, 0, 0, 0}));
}

TEST_F(SaveWriter, AnEmptyFileGrowsZeroEverywhereButTheAreas) {
    WriteFileBytes(target, {});
    Save(StartupSelection);
    // The pack write comes first in the plan and takes the file to its full length at once, so the
    // gauge writes then land inside the zeros before it.
    EXPECT_EQ(ReadFileBytes(target), ExpectedAfterSave({}, StartupSelection));
}

// A save: the file must exist. Nothing is created, whatever the plan.
TEST_F(SaveWriter, ExistingOnlyFailsOnAMissingFileAndCreatesNothing) {
    // Both saves run before the loop body starts. The empty plan has nothing to write but must
    // still fail, which shows that the file is opened whatever the plan holds.
    for (const auto& result : {ForcedSave(target, BuildSavePlan(StartupSelection)), ForcedSave(target, {})}) {
        ASSERT_FALSE(result.Succeeded());
        // Compares the whole failure, so the fields not listed must hold their defaults too.
        EXPECT_EQ(*result.Failure,
                  (StepFailure{StepStage::Open,
                               0,
                               {FailureReason::FileMissing, static_cast<std::uint32_t>(ENOENT_OR_FILE_NOT_FOUND)}}));
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(SaveWriter, EmptyPlanKeepsAnExistingFileAndAnEmptyOneEmpty) {
    const Bytes before = Filled(300, 0x5A);
    WriteFileBytes(target, before);
    ASSERT_TRUE(ForcedSave(target, {}).Succeeded());
    EXPECT_EQ(ReadFileBytes(target), before);

    // An empty file is a case apart from a missing one: the save succeeds and adds no bytes.
    const auto fresh = dir / "fresh.wpc";
    WriteFileBytes(fresh, {});
    ASSERT_TRUE(ForcedSave(fresh, {}).Succeeded());
    ASSERT_TRUE(fs::exists(fresh));
    EXPECT_EQ(fs::file_size(fresh), 0u);
}

TEST_F(SaveWriter, SavingTwiceEqualsSavingOnceAndAreasForgetTheirOldBytes) {
    const SaveSelection selection{ItemPack::HeadPak4, GaugeColour::Violet, GaugeColour::Normal};
    WriteFileBytes(target, Filled(FullLength, 0xAA));
    Save(selection);
    const Bytes once = ReadFileBytes(target);
    Save(selection);
    EXPECT_EQ(ReadFileBytes(target), once);

    // The same selection over 0x00 instead of 0xAA must give the same ARROW bytes. That holds
    // because the three writes together cover all eight bytes of the area, the zeros included.
    WriteFileBytes(target, Filled(FullLength, 0x00));
    Save(selection);
    const Bytes fromZeros = ReadFileBytes(target);
    EXPECT_EQ(Bytes(fromZeros.begin() + ArrowOffset, fromZeros.begin() + ArrowOffset + 8),
              Bytes(once.begin() + ArrowOffset, once.begin() + ArrowOffset + 8));
}

TEST_F(SaveWriter, UnicodePathWorks) {
    // The u8 literals are read as UTF-8 on each platform, whatever its narrow encoding. Save uses
    // the target member, so pointing it at the new folder is enough.
    const auto folder = dir / fs::path(u8"Zażółć gęślą");
    fs::create_directory(folder);
    target = folder / fs::path(u8"qb_e.pab.wpc");
    WriteFileBytes(target, Filled(FullLength, 0xAA));
    Save({ItemPack::QuarnPak3, std::nullopt, std::nullopt});
    EXPECT_EQ(ReadFileRange(target, PackOffset, 4), (Bytes{0xBA, 0x27, 0xDC, 0xE5}));
}

// A file past 4 GiB needs 64-bit lengths; a write at the highest position needs 64-bit offsets.
// Both files are sparse, so they take no real space.
TEST_F(SaveWriter, FilesBeyondFourGigabytesKeepWorking) {
    // 5368709123 bytes. Held in 32 bits this would wrap to 1073741827, and a save that restored or
    // checked such a length would go wrong.
    const std::uint64_t big = (std::uint64_t{5} << 30) + 3;
    { std::ofstream create(target, std::ios::binary); }
    std::error_code error;
    fs::resize_file(target, big, error);
    // Skipping leaves the whole test, so the highest-offset check below does not run either.
    if (error) GTEST_SKIP() << "no sparse 5 GiB file here: " << error.message();
    Save(StartupSelection);
    EXPECT_EQ(fs::file_size(target), big);
    EXPECT_EQ(ReadFileRange(target, PackOffset, 4), (Bytes{0x0E, 0x9C, 0x8D, 0x86}));

    const auto highest = dir / "highest.wpc";
    WriteFileBytes(highest, {});
    // The write starts at 4294967295 and ends at 4294967299, an end that would wrap to 3 in 32
    // bits.
    ASSERT_TRUE(ForcedSave(highest, {{0xFFFFFFFFu, 0x04030201u}}).Succeeded());
    EXPECT_EQ(fs::file_size(highest), std::uint64_t{0xFFFFFFFFu} + 4);
    EXPECT_EQ(ReadFileRange(highest, 0xFFFFFFFFu, 4), (Bytes{1, 2, 3, 4}));
}

// Random lengths around and beyond the areas, random selections: only area bytes change and the
// length is the larger of the old one and what the chosen areas need.
TEST_F(SaveWriter, RandomFilesAndSelectionsChangeOnlyTheAreas) {
    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    // The seed is new on each run, so the trace prints it with a failure to let the same run be
    // repeated.
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto selections = AllSelections();
    ASSERT_EQ(selections.size(), 96u);
    const std::uint64_t edges[] = {0,          MeterOffset, MeterOffset + 8, ArrowOffset, ArrowOffset + 8,
                                   PackOffset, FullLength};
    for (int round = 0; round < 12; ++round) {
        // Adds 0 to 8 to an edge, so that files also end inside an area: ArrowOffset + 5 leaves
        // ARROW with five of its eight bytes and the save must supply the rest.
        std::uint64_t length =
            std::min<std::uint64_t>(edges[random() % std::size(edges)] + random() % 9, FullLength + 64);
        // About one round in five moves back by three to reach lengths just below an edge, such as
        // MeterOffset - 3. The length is unsigned, so the check for at least 3 keeps it from
        // wrapping to a huge value.
        if (random() % 5 == 0 && length >= 3) length -= 3;
        Bytes before(length);
        for (auto& b : before) b = static_cast<std::uint8_t>(random());
        WriteFileBytes(target, before);
        const auto& selection = selections[random() % selections.size()];
        Save(selection);
        ASSERT_EQ(ReadFileBytes(target), ExpectedAfterSave(before, selection)) << "length " << length;
    }
}

// Offsets count from 0: a write at offset 0 changes the file's first four bytes.
TEST_F(SaveWriter, AWriteAtOffsetZeroChangesTheFirstFourBytes) {
    // Eight bytes, so the four after the write show that it stops where it should. The value's
    // lowest byte goes first, hence 1, 2, 3, 4.
    WriteFileBytes(target, Filled(8, 0xAA));
    ASSERT_TRUE(ForcedSave(target, {{0, 0x04030201u}}).Succeeded());
    EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 2, 3, 4, 0xAA, 0xAA, 0xAA, 0xAA}));
}

}  // namespace
}  // namespace trovix
