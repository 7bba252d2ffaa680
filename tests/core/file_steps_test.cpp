// Core's look and saves on real files: the file the check reads is the file the writes reach,
// even when another file is put in place of the path at an open; a save of what a look saw writes
// nothing over a change made since the look, nor into another file; the save by rule refuses
// what the check does not recognise and leaves alone a file that already holds the plan; and a
// second save of a file another save holds is refused as in use, without waiting.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "areas_left.h"
#include "expected_file_bytes.h"
#include "faulty_target_file.h"
#include "file_steps_for_tests.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const SavePlan Plan = BuildSavePlan(ZooVioletYellow);

// The real opener, with `other` renamed over the path just before open number `swapAt` (0: the
// save's own open; 1: the reopening after a failed close).
detail::TargetFileOpener SwappingOpener(const fs::path& other, int swapAt, FaultPlan& faults) {
    return [&other, swapAt, &faults, opens = 0](const NativePath& path, detail::OpenMode mode) mutable {
        if (opens++ == swapAt) fs::rename(other, fs::path(path));
        return FaultyOpener(faults)(path, mode);
    };
}

struct SwapCase {
    const char* Name;
    int SwapAt;
    std::vector<Fault> Faults;
    bool Seen;  // the save of what a look saw, rather than the save by rule
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.Name; }

class FileSwappedIn : public testing::TestWithParam<SwapCase> {};

// Whatever file the open reaches is the one that was checked: the result holds its areas and
// its identity, and no write reaches a file the check did not read.
TEST_P(FileSwappedIn, TheFileCheckedIsTheFileWritten) {
    const SwapCase& c = GetParam();
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const auto other = dir / "other.bin";
    // The reopening happens only to give back the length of a file the writes grew.
    const Bytes game = c.SwapAt == 0 ? GameFile() : Bytes(FullLength - 100, 0x42);
    Bytes stranger(3000);
    for (std::size_t i = 0; i < stranger.size(); ++i) stranger[i] = static_cast<std::uint8_t>(i * 13 + 1);
    WriteFileBytes(path, game);
    WriteFileBytes(other, stranger);
    const FileFindings seen = std::get<FileFindings>(LookAt(path));

    FaultPlan faults(c.Faults);
    const auto opener = SwappingOpener(other, c.SwapAt, faults);
    // The short file of the reopening case is forced by rule, as --force would.
    const StepResult saved = c.Seen ? detail::SaveSeenFileWith(opener, path.native(), seen, Plan)
                                    : detail::SaveByRuleWith(opener, path.native(), {.Force = c.SwapAt != 0}, Plan);
    ASSERT_TRUE(saved.Findings.has_value()) << "the check never read the file";
    if (c.SwapAt == 0) {
        // The stranger was in place before the open: the check saw it, and wrote nothing.
        EXPECT_FALSE(saved.Findings->Recognised());
        EXPECT_EQ(saved.Findings->FileLength, stranger.size());
        EXPECT_NE(saved.Findings->Identity, seen.Identity);
        EXPECT_EQ(saved.Outcome, c.Seen ? StepOutcome::Changed : StepOutcome::Refused);
        EXPECT_FALSE(saved.Failure.has_value());
        EXPECT_EQ(ReadFileBytes(path), stranger) << "a file the check did not accept was written";
    } else {
        // The game's file was checked and written; the stranger put in its place after a failed
        // close is another file, and is left alone (so the length could not be given back).
        EXPECT_EQ(saved.Findings->FileLength, game.size());
        ASSERT_EQ(saved.Outcome, StepOutcome::Failed);
        EXPECT_EQ(saved.Failure->Step, StepStage::Close);
        EXPECT_FALSE(saved.Failure->LengthRestored);
        EXPECT_EQ(ReadFileBytes(path), stranger) << "the reopening wrote into another file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtEachOpen, FileSwappedIn,
    testing::Values(SwapCase{"ByRuleBeforeTheOpen", 0, {}, false}, SwapCase{"SeenBeforeTheOpen", 0, {}, true},
                    SwapCase{"ByRuleBeforeTheReopeningAfterAFailedClose", 1, {{SaveStep::Close}}, false},
                    SwapCase{"SeenBeforeTheReopeningAfterAFailedClose", 1, {{SaveStep::Close}}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Between the look and the save nothing is held: another save may write the file meanwhile.
// The save of what the look saw then writes nothing and says what the file holds now; a save of
// that goes through.
TEST(SaveSeenFile, AChangeSinceTheLookIsNeverWrittenOver) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    const FileFindings seen = std::get<FileFindings>(LookAt(path));
    const SaveSelection meanwhile{ItemPack::HeadPak4, std::nullopt, GaugeColour::Violet};
    ASSERT_EQ(SaveByRule(path.native(), {}, BuildSavePlan(meanwhile)).Outcome, StepOutcome::Done);
    const Bytes changed = ReadFileBytes(path);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    const auto old = fs::last_write_time(path);

    const StepResult refused = SaveSeenFile(path.native(), seen, Plan);
    EXPECT_EQ(refused.Outcome, StepOutcome::Changed);
    EXPECT_FALSE(refused.Failure.has_value());
    EXPECT_FALSE(refused.Succeeded());
    ASSERT_TRUE(refused.Findings.has_value());
    EXPECT_EQ(AreaBytesOf(*refused.Findings), AreaBytesOf(std::get<FileFindings>(LookAt(path))));
    EXPECT_EQ(ReadFileBytes(path), changed);
    EXPECT_EQ(fs::last_write_time(path), old);

    const StepResult saved = SaveSeenFile(path.native(), *refused.Findings, Plan);
    ASSERT_EQ(saved.Outcome, StepOutcome::Done);
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterSave(changed, ZooVioletYellow));
}

// The same bytes in another file (the path replaced since the look) are another file.
TEST(SaveSeenFile, AFileReplacedByACopyOfItselfIsChanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    const FileFindings seen = std::get<FileFindings>(LookAt(path));
    const auto copy = dir / "copy.wpc";
    fs::copy_file(path, copy);
    fs::rename(copy, path);
    const StepResult saved = SaveSeenFile(path.native(), seen, Plan);
    EXPECT_EQ(saved.Outcome, StepOutcome::Changed);
    ASSERT_TRUE(saved.Findings.has_value());
    EXPECT_NE(saved.Findings->Identity, seen.Identity);
    EXPECT_EQ(ReadFileBytes(path), GameFile());
}

TEST(SaveSteps, TheResultHoldsTheAreasAndIdentityOfTheFileWritten) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    const auto before = std::get<FileFindings>(LookAt(path));
    for (const bool seen : {false, true}) {
        WriteFileBytes(path, GameFile());
        const StepResult saved = seen ? SaveSeenFile(path.native(), before, Plan) : SaveByRule(path.native(), {}, Plan);
        ASSERT_EQ(saved.Outcome, StepOutcome::Done);
        EXPECT_FALSE(saved.Failure.has_value()) << "a success holds no error";
        ASSERT_TRUE(saved.Findings);
        EXPECT_EQ(saved.Findings->Identity, before.Identity);
        EXPECT_EQ(AreaBytesOf(*saved.Findings), AreaBytesOf(before));
        EXPECT_EQ(ReadFileBytes(path), ExpectedAfterSave(GameFile(), ZooVioletYellow));
        // What the save left is what the next look finds.
        EXPECT_EQ(AreaBytesOf(std::get<FileFindings>(LookAt(path))), AreasAfterPlan(before, Plan));
    }
}

// What a save leaves, as AreasAfterPlan tells it, is what the next look finds: also where the writes
// grew a short file, and zeros now fill an area the plan did not write.
TEST(SaveSteps, AreasAfterASaveAreWhatTheNextLookFinds) {
    for (const SaveSelection& selection :
         {ZooVioletYellow, SaveSelection{std::nullopt, GaugeColour::Yellow, std::nullopt},
          SaveSelection{ItemPack::ModPak1, std::nullopt, GaugeColour::Violet}}) {
        for (const std::size_t length :
             {std::size_t{0}, std::size_t{1000}, std::size_t{MeterOffset + 3}, std::size_t{FullLength + 5}}) {
            TempDir dir;
            const auto path = dir / "qb_e.pab.wpc";
            WriteFileBytes(path, Bytes(length, 0x5A));
            const SavePlan plan = BuildSavePlan(selection);
            const auto saved = ForcedSave(path, plan);
            ASSERT_TRUE(saved.Succeeded() && saved.Findings);
            EXPECT_EQ(AreaBytesOf(std::get<FileFindings>(LookAt(path))), AreasAfterPlan(*saved.Findings, plan))
                << "length " << length << ", " << plan.size() << " writes";
        }
    }
}

struct RuleCase {
    const char* Name;
    Bytes File;
    SaveSelection Selection;
    SaveRule Rule;
    StepOutcome Outcome;
    bool Written;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.Name; }

class SaveByRuleOutcome : public testing::TestWithParam<RuleCase> {};

// What the rule decides, and that nothing but Done writes: the bytes and the time of the last
// change stay as they were. The dry run decides alike and never writes.
TEST_P(SaveByRuleOutcome, DecidesAndWritesOnlyWhenDone) {
    const RuleCase& c = GetParam();
    for (const bool dryRun : {false, true}) {
        TempDir dir;
        const auto path = dir / "qb_e.pab.wpc";
        WriteFileBytes(path, c.File);
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
        const auto old = fs::last_write_time(path);
        SaveRule rule = c.Rule;
        rule.WriteNothing = dryRun;
        const StepResult saved = SaveByRule(path.native(), rule, BuildSavePlan(c.Selection));
        EXPECT_EQ(saved.Outcome, c.Outcome) << (dryRun ? "dry run" : "save");
        EXPECT_FALSE(saved.Failure.has_value());
        ASSERT_TRUE(saved.Findings.has_value());
        EXPECT_EQ(saved.Findings->FileLength, c.File.size());
        const bool written = c.Written && !dryRun;
        EXPECT_EQ(ReadFileBytes(path), written ? ExpectedAfterSave(c.File, c.Selection) : c.File);
        if (!written) {
            EXPECT_EQ(fs::last_write_time(path), old) << (dryRun ? "dry run" : "save");
        }
    }
}

Bytes GameFileWith(const SaveSelection& selection) { return ExpectedAfterSave(GameFile(), selection); }

INSTANTIATE_TEST_SUITE_P(
    Table, SaveByRuleOutcome,
    testing::Values(
        RuleCase{"RecognisedIsWritten", GameFile(), ZooVioletYellow, {}, StepOutcome::Done, true},
        RuleCase{"UnrecognisedIsRefused", Bytes(3000, 0x42), ZooVioletYellow, {}, StepOutcome::Refused, false},
        RuleCase{"UnrecognisedForcedIsWritten",
                 Bytes(3000, 0x42),
                 ZooVioletYellow,
                 {.Force = true},
                 StepOutcome::Done,
                 true},
        RuleCase{"HoldingThePlanIsUnchanged",
                 GameFileWith(ZooVioletYellow),
                 ZooVioletYellow,
                 {},
                 StepOutcome::Unchanged,
                 false},
        // Only the areas the plan writes count: the pack area may hold anything known.
        RuleCase{"HoldingThePlansColoursIsUnchanged",
                 GameFileWith({ItemPack::ModPak1, GaugeColour::Violet, GaugeColour::Yellow}),
                 {std::nullopt, GaugeColour::Violet, GaugeColour::Yellow},
                 {},
                 StepOutcome::Unchanged,
                 false},
        RuleCase{"OneAreaDifferentIsWritten",
                 GameFileWith({ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Normal}),
                 ZooVioletYellow,
                 {},
                 StepOutcome::Done,
                 true},
        // An unrecognised file is refused even where the plan would change nothing.
        RuleCase{"UnrecognisedHoldingThePlanIsRefused",
                 ExpectedAfterSave(Bytes(FullLength, 0x42), {ItemPack::ZooPak2, std::nullopt, std::nullopt}),
                 {ItemPack::ZooPak2, std::nullopt, std::nullopt},
                 {},
                 StepOutcome::Refused,
                 false},
        // Zeros the writes would add to a short file are a change.
        RuleCase{"ShortFileForcedIsWritten",
                 Bytes(100, 0),
                 {std::nullopt, std::nullopt, GaugeColour::Normal},
                 {.Force = true},
                 StepOutcome::Done,
                 true},
        RuleCase{"EmptyPlanIsUnchanged", GameFile(), {}, {}, StepOutcome::Unchanged, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file that already holds the plan needs no open for writing: when that open is denied (the
// file is in use by another save here), a look finds nothing to change. A file that would change
// gets the open's failure, with what the look found.
TEST(SaveByRule, ADeniedOpenOfAFileThatWouldNotChangeIsUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFileWith(ZooVioletYellow));
    StepResult unchanged, failed;
    FaultPlan none({});
    const auto holding = [&](const NativePath& opened, detail::OpenMode mode) {
        auto result = FaultyOpener(none)(opened, mode);
        if (mode == detail::OpenMode::Save) {
            unchanged = SaveByRule(opened, {}, Plan);
            failed = SaveByRule(opened, {}, BuildSavePlan({ItemPack::HeadPak4, std::nullopt, std::nullopt}));
        }
        return result;
    };
    ASSERT_EQ(detail::SaveByRuleWith(holding, path.native(), {.Force = true}, {{0, 1}}).Outcome, StepOutcome::Done);
    EXPECT_EQ(unchanged.Outcome, StepOutcome::Unchanged);
    EXPECT_FALSE(unchanged.Failure.has_value());
    ASSERT_EQ(failed.Outcome, StepOutcome::Failed);
    EXPECT_EQ(failed.Failure->Step, StepStage::Open);
    EXPECT_EQ(failed.Failure->Error.Reason, FailureReason::InUse);
    ASSERT_TRUE(failed.Findings.has_value());
    EXPECT_TRUE(failed.Findings->Recognised());
}

// While one save holds the file, a second save of it is refused at its open as in use, at once,
// and writes nothing; a look still reads it. The first then goes on.
TEST(SaveSteps, ASecondSaveOfAHeldFileIsInUse) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    const FileFindings seen = std::get<FileFindings>(LookAt(path));
    StepResult second, looked;
    FaultPlan none({});
    const auto holding = [&](const NativePath& opened, detail::OpenMode mode) {
        auto result = FaultyOpener(none)(opened, mode);
        second = SaveSeenFile(opened, seen, BuildSavePlan({ItemPack::HeadPak4, std::nullopt, std::nullopt}));
        looked = LookAtFile(opened);
        return result;
    };
    const StepResult first = detail::SaveSeenFileWith(holding, path.native(), seen, Plan);
    ASSERT_EQ(second.Outcome, StepOutcome::Failed);
    EXPECT_EQ(second.Failure->Step, StepStage::Open);
    EXPECT_EQ(second.Failure->Error.Reason, FailureReason::InUse);
    EXPECT_FALSE(second.Findings.has_value());
    EXPECT_EQ(looked.Outcome, StepOutcome::Done);
    ASSERT_EQ(first.Outcome, StepOutcome::Done);
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    // Once the first is done, the file is free again.
    EXPECT_TRUE(
        SaveByRule(path.native(), {}, BuildSavePlan({ItemPack::HeadPak4, std::nullopt, std::nullopt})).Succeeded());
}

TEST(SaveSteps, AMissingFileIsNeverCreated) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    for (const SaveRule rule : {SaveRule{}, SaveRule{.Force = true}, SaveRule{.WriteNothing = true}}) {
        const StepResult saved = SaveByRule(path.native(), rule, Plan);
        ASSERT_EQ(saved.Outcome, StepOutcome::Failed);
        EXPECT_EQ(saved.Failure->Error.Reason, FailureReason::FileMissing);
        EXPECT_FALSE(saved.Findings.has_value());
        EXPECT_FALSE(fs::exists(path));
    }
}

#ifdef _WIN32
// A read-only file (denied for writing whoever runs Trovix, Wine as root too) that already holds
// the plan is Unchanged; one that would change gets the denial, with what the look found.
TEST(SaveByRule, AReadOnlyFileThatWouldNotChangeIsUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFileWith(ZooVioletYellow));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const StepResult unchanged = SaveByRule(path.native(), {}, Plan);
    const StepResult denied =
        SaveByRule(path.native(), {}, BuildSavePlan({ItemPack::HeadPak4, std::nullopt, std::nullopt}));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(unchanged.Outcome, StepOutcome::Unchanged);
    ASSERT_EQ(denied.Outcome, StepOutcome::Failed);
    EXPECT_EQ(denied.Failure->Error.Reason, FailureReason::ReadOnly);
    EXPECT_TRUE(denied.WritingDenied());
    EXPECT_TRUE(denied.Findings.has_value());
    EXPECT_EQ(ReadFileBytes(path), GameFileWith(ZooVioletYellow));
}
#endif

}  // namespace
}  // namespace trovix
