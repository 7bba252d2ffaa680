// The visit of a file for a save, on real files: the file the check reads is the file the writes
// reach, even when another file is put in place of the path at an open; a decision of No writes
// nothing and is neither success nor failure; and a second save of a file another save holds is
// refused as in use, without waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "areas_left.h"
#include "expected_file_bytes.h"
#include "faulty_target_file.h"
#include "test_files.h"
#include "visits.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const PatchSelection Choices{ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow};
const PatchPlan Plan = BuildPatchPlan(Choices);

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
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.Name; }

class FileSwappedIn : public testing::TestWithParam<SwapCase> {};

// Whatever file the open reaches is the one that was checked: the decision sees its areas and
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

    FaultPlan faults(c.Faults);
    std::optional<FileFindings> seen;
    const auto saved =
        detail::VisitFileWith(SwappingOpener(other, c.SwapAt, faults), path.native(),
                              {.Kind = VisitKind::Save, .Plan = Plan, .Decide = [&](const FileFindings& found) {
                                   seen = found;
                                   return c.SwapAt != 0 || found.Recognised();
                               }});
    ASSERT_TRUE(seen.has_value()) << "the check never reached a decision";
    if (c.SwapAt == 0) {
        // The stranger was in place before the open: the check saw it and refused it.
        EXPECT_FALSE(seen->Recognised());
        EXPECT_EQ(seen->FileLength, stranger.size());
        EXPECT_EQ(saved.Outcome, VisitOutcome::Declined);
        EXPECT_FALSE(saved.Failure.has_value());
        EXPECT_EQ(ReadFileBytes(path), stranger) << "a file the check refused was written";
    } else {
        // The game's file was checked and written; the stranger put in its place after a failed
        // close is another file, and is left alone (so the length could not be given back).
        EXPECT_EQ(seen->FileLength, game.size());
        ASSERT_EQ(saved.Outcome, VisitOutcome::Failed);
        EXPECT_EQ(saved.Failure->Step, PatchStep::Close);
        EXPECT_FALSE(saved.Failure->LengthRestored);
        EXPECT_EQ(ReadFileBytes(path), stranger) << "the reopening wrote into another file";
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachOpen, FileSwappedIn,
                         testing::Values(SwapCase{"BeforeTheOpen", 0, {}},
                                         SwapCase{"BeforeTheReopeningAfterAFailedClose", 1, {{SaveStep::Close}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveVisit, TheDecisionSeesTheAreasAndIdentityOfTheFileItHolds) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    const auto before = std::get<FileFindings>(LookAt(path));
    std::optional<FileFindings> seen;
    const auto saved = SaveWithDecision(path, Plan, [&](const FileFindings& found) {
        seen = found;
        return true;
    });
    ASSERT_TRUE(saved.Succeeded());
    EXPECT_FALSE(saved.Failure.has_value()) << "a success holds no error";
    ASSERT_TRUE(seen && saved.Findings);
    EXPECT_EQ(seen->Identity, before.Identity);
    EXPECT_EQ(AreaBytesOf(*seen), AreaBytesOf(before));
    EXPECT_EQ(AreaBytesOf(*saved.Findings), AreaBytesOf(before));
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterSave(GameFile(), Choices));
    // What the save left is what the next check finds.
    EXPECT_EQ(AreaBytesOf(std::get<FileFindings>(LookAt(path))), AreasAfter(before, Plan));
}

// What a save leaves, as AreasAfter tells it, is what the next check finds: also where the writes
// grew a short file, and zeros now fill an area the plan did not write.
TEST(SaveVisit, AreasAfterASaveAreWhatTheNextCheckFinds) {
    for (const PatchSelection& selection : {Choices, PatchSelection{std::nullopt, GaugeColour::Yellow, std::nullopt},
                                            PatchSelection{ItemPack::ModPak1, std::nullopt, GaugeColour::Violet}}) {
        for (const std::size_t length :
             {std::size_t{0}, std::size_t{1000}, std::size_t{MeterOffset + 3}, std::size_t{FullLength + 5}}) {
            TempDir dir;
            const auto path = dir / "qb_e.pab.wpc";
            WriteFileBytes(path, Bytes(length, 0x5A));
            const PatchPlan plan = BuildPatchPlan(selection);
            const auto saved = SaveWithDecision(path, plan, [](const FileFindings&) { return true; });
            ASSERT_TRUE(saved.Succeeded() && saved.Findings);
            EXPECT_EQ(AreaBytesOf(std::get<FileFindings>(LookAt(path))), AreasAfter(*saved.Findings, plan))
                << "length " << length << ", " << plan.size() << " writes";
        }
    }
}

TEST(SaveVisit, NoWritesNothing) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(FullLength - 100, 0x42);  // short: a write would grow it
    WriteFileBytes(path, before);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    const auto old = fs::last_write_time(path);
    const auto saved = SaveWithDecision(path, Plan, [](const FileFindings&) { return false; });
    EXPECT_EQ(saved.Outcome, VisitOutcome::Declined);
    EXPECT_FALSE(saved.Succeeded());
    EXPECT_FALSE(saved.Failure.has_value());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(fs::last_write_time(path), old);
}

// While one save holds the file (its decision is pending), a second save of it is refused at
// its open as in use, at once, and writes nothing; the first then goes on.
TEST(SaveVisit, ASecondSaveOfAHeldFileIsInUse) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    VisitResult second;
    const auto first = SaveWithDecision(path, Plan, [&](const FileFindings&) {
        second = SaveWithDecision(path, BuildPatchPlan({ItemPack::HeadPak4, std::nullopt, std::nullopt}),
                                  [](const FileFindings&) { return true; });
        return true;
    });
    ASSERT_EQ(second.Outcome, VisitOutcome::Failed);
    EXPECT_EQ(second.Failure->Step, PatchStep::Open);
    EXPECT_EQ(second.Failure->Error.Reason, FailureReason::InUse);
    EXPECT_FALSE(second.Findings.has_value());
    ASSERT_TRUE(first.Succeeded());
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterSave(GameFile(), Choices));
    // Once the first is done, the file is free again.
    EXPECT_TRUE(SaveWithDecision(path, Plan, [](const FileFindings&) { return true; }).Succeeded());
}

TEST(SaveVisit, AMissingFileIsNeverCreatedAndNeverChecked) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    bool asked = false;
    const auto saved = SaveWithDecision(path, Plan, [&](const FileFindings&) { return asked = true; });
    ASSERT_EQ(saved.Outcome, VisitOutcome::Failed);
    EXPECT_EQ(saved.Failure->Error.Reason, FailureReason::FileMissing);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace trovix
