// Which question the save asks before it writes: a table of what the load saw, what the last save
// left, and what the save's own check finds now.
#include <gtest/gtest.h>

#include <string>

#include "areas_left.h"
#include "expected_file_bytes.h"
#include "loaded_file_state.h"

namespace trovix {
namespace {

const FileIdentity Loaded{7, 1001};
const FileIdentity Other{7, 1002};

// A file's findings with every area holding `fill` (unknown bytes), or the game's normal values.
FileFindings Found(FileIdentity identity, std::optional<std::uint8_t> fill) {
    std::array<std::vector<std::uint8_t>, 3> bytes;
    for (std::size_t i = 0; i < FileAreas.size(); ++i)
        bytes[i] = fill ? std::vector<std::uint8_t>(FileAreas[i].Length, *fill)
                        : SettingBytes(FileAreas[i].Area,
                                       i == 0 ? AreaSetting{ItemPack::NormalItems} : AreaSetting{GaugeColour::Normal});
    return RecogniseAreas(testing_support::FullLength, bytes, identity);
}

const SavePlan ArrowOnly = BuildSavePlan({std::nullopt, GaugeColour::Violet, std::nullopt});

struct QuestionCase {
    const char* Name;
    FileFindings AtLoad;
    bool SavedOnce;  // a save of ArrowOnly was made over what the load found
    FileFindings Now;
    SaveQuestion Asks;
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.Name; }

class SaveQuestionTable : public testing::TestWithParam<QuestionCase> {};

TEST_P(SaveQuestionTable, IsAskedOnlyForAnotherFileOrOneChangedAndUnrecognised) {
    const QuestionCase& c = GetParam();
    LoadedFileState state = StateAtLoad(c.AtLoad);
    if (c.SavedOnce) RecordSave(state, c.AtLoad, ArrowOnly);
    EXPECT_EQ(QuestionBeforeSaving(state, c.Now), c.Asks);
}

// What the first save of ArrowOnly leaves in an unrecognised file of 0x11 bytes.
FileFindings AfterArrowSave(std::uint8_t fill) {
    const FileFindings before = Found(Loaded, fill);
    const AreaBytes after = AreasAfterPlan(before, ArrowOnly);
    return RecogniseAreas(testing_support::FullLength, after, Loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestionTable,
    testing::Values(
        QuestionCase{"SameGameFile", Found(Loaded, {}), false, Found(Loaded, {}), SaveQuestion::None},
        QuestionCase{"SameUnknownFileAsLoaded", Found(Loaded, 0x11), false, Found(Loaded, 0x11), SaveQuestion::None},
        QuestionCase{"SameFileChangedToUnknownBytes", Found(Loaded, {}), false, Found(Loaded, 0x22),
                     SaveQuestion::NotTheGameFile},
        QuestionCase{"SameUnknownFileChangedAgain", Found(Loaded, 0x11), false, Found(Loaded, 0x22),
                     SaveQuestion::NotTheGameFile},
        QuestionCase{"SameFileChangedToTheGamesValues", Found(Loaded, 0x11), false, Found(Loaded, {}),
                     SaveQuestion::None},
        QuestionCase{"AnotherGameFile", Found(Loaded, {}), false, Found(Other, {}), SaveQuestion::Replaced},
        QuestionCase{"AnotherFileHoldingTheSameBytes", Found(Loaded, 0x11), false, Found(Other, 0x11),
                     SaveQuestion::NotTheGameFile},
        QuestionCase{"SecondSaveOfAnUnknownFile", Found(Loaded, 0x11), true, AfterArrowSave(0x11), SaveQuestion::None},
        QuestionCase{"SecondSaveAfterAnotherProgramPutBackTheLoadedBytes", Found(Loaded, 0x11), true,
                     Found(Loaded, 0x11), SaveQuestion::None},
        QuestionCase{"SecondSaveOfAFileChangedSince", Found(Loaded, 0x11), true, Found(Loaded, 0x33),
                     SaveQuestion::NotTheGameFile}),
    [](const auto& info) { return std::string(info.param.Name); });

// After Yes to another file, that file is the one saved: its next save asks nothing.
TEST(SaveQuestion, AfterASaveIntoAnotherFileThatFileIsTheLoadedOne) {
    LoadedFileState state = StateAtLoad(Found(Loaded, {}));
    const FileFindings other = Found(Other, 0x44);
    ASSERT_EQ(QuestionBeforeSaving(state, other), SaveQuestion::NotTheGameFile);
    RecordSave(state, other, ArrowOnly);
    EXPECT_EQ(QuestionBeforeSaving(
                  state, RecogniseAreas(testing_support::FullLength, AreasAfterPlan(other, ArrowOnly), Other)),
              SaveQuestion::None);
    // The file loaded first is now another one, and the game's: replaced, never "does not look like".
    EXPECT_EQ(QuestionBeforeSaving(state, Found(Loaded, {})), SaveQuestion::Replaced);
}

// Asked again when the file changed between the look a question was about and the save: never
// no question, whatever the file holds now.
struct AfterChangeCase {
    const char* Name;
    FileFindings Seen;
    FileFindings Now;
    SaveQuestion Asks;
};

void PrintTo(const AfterChangeCase& c, std::ostream* os) { *os << c.Name; }

class QuestionAfterChangeTable : public testing::TestWithParam<AfterChangeCase> {};

TEST_P(QuestionAfterChangeTable, IsAlwaysAQuestionAboutWhatTheFileHoldsNow) {
    const AfterChangeCase& c = GetParam();
    EXPECT_FALSE(HoldsWhatWasSeen(c.Seen, c.Now));
    EXPECT_EQ(QuestionAfterChange(c.Seen, c.Now), c.Asks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionAfterChangeTable,
    testing::Values(
        AfterChangeCase{"UnknownFileMadeTheGames", Found(Loaded, 0x11), Found(Loaded, {}), SaveQuestion::Changed},
        AfterChangeCase{"GameFileOverwrittenWithUnknownBytes", Found(Loaded, {}), AfterArrowSave(0x11),
                        SaveQuestion::NotTheGameFile},
        AfterChangeCase{
            "GameFileChangedToOtherKnownValues", Found(Loaded, {}),
            RecogniseAreas(testing_support::FullLength, AreasAfterPlan(Found(Loaded, {}), ArrowOnly), Loaded),
            SaveQuestion::Changed},
        AfterChangeCase{"UnknownBytesChangedAgain", Found(Loaded, 0x11), Found(Loaded, 0x22),
                        SaveQuestion::NotTheGameFile},
        AfterChangeCase{"ReplacedByAGameFile", Found(Loaded, 0x11), Found(Other, {}), SaveQuestion::Replaced},
        AfterChangeCase{"ReplacedByAnUnknownFile", Found(Loaded, {}), Found(Other, 0x11), SaveQuestion::NotTheGameFile},
        AfterChangeCase{"ReplacedByTheSameBytes", Found(Loaded, {}), Found(Other, {}), SaveQuestion::Replaced}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveQuestion, AFileHoldingWhatWasSeenNeedsNoQuestion) {
    EXPECT_TRUE(HoldsWhatWasSeen(Found(Loaded, 0x11), Found(Loaded, 0x11)));
    EXPECT_TRUE(HoldsWhatWasSeen(Found(Loaded, {}), Found(Loaded, {})));
}

}  // namespace
}  // namespace trovix
