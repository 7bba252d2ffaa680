// A fault at every step of a save, on real files of three lengths: empty, ending between the
// METER and ARROW areas, and longer than every area; for the save by rule (forced, as the tests
// of the writes want any file written) and for the save of what a look saw, both of which read
// the areas through the open they write through. Whatever fails, the failure is reported at
// its step, the file is never left longer than it was (unless cutting it back failed too, which
// is then reported), and it holds exactly the original bytes plus the writes made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_file_bytes.h"
#include "faulty_target_file.h"
#include "file_steps_for_tests.h"
#include "file_steps_seam.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const SavePlan StartupPlan = BuildSavePlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal});

struct FaultCase {
    std::string Name;
    std::uint64_t Length;  // of the file before the save
    std::vector<Fault> Faults;
    std::optional<StepStage> Step;  // empty: the save succeeds
    std::size_t Made;               // writes that reached the file (a failing write lands first)
    bool LengthRestored;
    bool Seen = false;  // through the save of what a look saw, rather than the save by rule
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.Name; }

bool Grows(std::uint64_t length, std::size_t made) {
    for (std::size_t i = 0; i < made; ++i)
        if (StartupPlan[i].Offset + WriteWidth > length) return true;
    return false;
}

// The areas the check reads in a file of this length (those it does not end before).
std::size_t AreasRead(std::uint64_t length) {
    std::size_t n = 0;
    for (const AreaPlace& area : FileAreas) n += area.Offset < length ? 1 : 0;
    return n;
}

std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> cases;
    const std::size_t n = StartupPlan.size();
    for (const bool seen : {false, true}) {
        for (const std::uint64_t length : {std::uint64_t{0}, std::uint64_t{1397560}, FullLength + 100}) {
            const std::string at = "Of" + std::to_string(length);
            const bool grows = Grows(length, n);
            const auto add = [&](std::string name, std::vector<Fault> faults, std::optional<StepStage> step,
                                 std::size_t made, bool restored) {
                cases.push_back(
                    {(seen ? "Seen" : "ByRule") + name + at, length, std::move(faults), step, made, restored, seen});
            };
            add("NoFault", {}, std::nullopt, n, true);
            add("Open", {{SaveStep::Open}}, StepStage::Open, 0, true);
            for (std::size_t k = 0; k < AreasRead(length); ++k)
                add("Read" + std::to_string(k + 1), {{SaveStep::Read, k}}, StepStage::Read, 0, true);
            for (std::size_t k = 0; k < n; ++k) {
                const std::string write = "Write" + std::to_string(k + 1);
                add(write, {{SaveStep::Write, k}}, StepStage::Write, k + 1, true);
                // A length that cannot be learnt is cut back all the same.
                add(write + "AndLengthQuery", {{SaveStep::Write, k}, {SaveStep::LengthQuery}}, StepStage::Write, k + 1,
                    true);
                add(write + "AndCutBack", {{SaveStep::Write, k}, {SaveStep::CutBack}}, StepStage::Write, k + 1,
                    !Grows(length, k + 1));
            }
            // A file that does not grow is not flushed, so a flush fault cannot strike it.
            add("Flush", {{SaveStep::Flush}}, grows ? std::optional(StepStage::Flush) : std::nullopt, n, true);
            add("FlushAndCutBack", {{SaveStep::Flush}, {SaveStep::CutBack}},
                grows ? std::optional(StepStage::Flush) : std::nullopt, n, !grows);
            add("Close", {{SaveStep::Close}}, StepStage::Close, n, true);
            add("CloseAndReopen", {{SaveStep::Close}, {SaveStep::Reopen}}, StepStage::Close, n, !grows);
            add("CloseAndCutBack", {{SaveStep::Close}, {SaveStep::CutBack}}, StepStage::Close, n, !grows);
            add("CloseAndLengthQuery", {{SaveStep::Close}, {SaveStep::LengthQuery}}, StepStage::Close, n, true);
        }
    }
    return cases;
}

// The original bytes with the first `made` writes of the plan, cut back to the original length
// when it was restored.
Bytes ExpectedBytes(const Bytes& original, std::size_t made, bool restored) {
    Bytes file = original;
    for (std::size_t i = 0; i < made; ++i) {
        const std::uint32_t v = StartupPlan[i].Value;
        Overlay(file, StartupPlan[i].Offset,
                std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)});
    }
    if (restored && file.size() > original.size()) file.resize(original.size());
    return file;
}

class InjectedFault : public testing::TestWithParam<FaultCase> {};

TEST_P(InjectedFault, IsReportedAtItsStepAndNeverLeavesTheFileLonger) {
    const FaultCase& c = GetParam();
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    Bytes original(static_cast<std::size_t>(c.Length));
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>(i * 31 + 7);
    WriteFileBytes(path, original);

    const FileFindings seen = std::get<FileFindings>(LookAt(path));
    FaultPlan faults(c.Faults);
    const StepResult result =
        c.Seen ? detail::SaveSeenFileWith(FaultyOpener(faults), path.native(), seen, StartupPlan)
               : detail::SaveByRuleWith(FaultyOpener(faults), path.native(), {.Force = true}, StartupPlan);

    if (!c.Step) {
        ASSERT_EQ(result.Outcome, StepOutcome::Done) << "step " << static_cast<int>(result.Failure->Step);
    } else {
        ASSERT_EQ(result.Outcome, StepOutcome::Failed);
        const StepFailure& failure = *result.Failure;
        EXPECT_EQ(failure.Step, *c.Step);
        EXPECT_EQ(failure.Error.Reason, FailureReason::Other);
        EXPECT_EQ(failure.Error.SystemCode, InjectedCode);
        EXPECT_EQ(failure.LengthRestored, c.LengthRestored);
        if (*c.Step == StepStage::Write) {
            EXPECT_EQ(failure.WriteIndex, c.Made - 1);
        }
        if (*c.Step != StepStage::Open) {
            EXPECT_EQ(failure.OriginalLength, c.Length);
        }
        if (*c.Step == StepStage::Read) {
            EXPECT_EQ(faults.Count(SaveStep::Write), 0u) << "a write after a failed check";
            EXPECT_EQ(faults.Count(SaveStep::Close), 1u) << "the file was not released";
        }
    }
    const Bytes after = ReadFileBytes(path);
    const bool cutBack = c.Step && c.LengthRestored;
    if (cutBack) {
        EXPECT_EQ(after.size(), original.size()) << "a failure left the file longer";
    }
    EXPECT_EQ(after, ExpectedBytes(original, c.Made, cutBack));
    // Only the save's own file: nothing else appears beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, InjectedFault, testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Both saves, on a file longer than the areas and on a short one the writes grow: one open, the
// three reads of the check (fewer where the file ends before an area), the seven writes and the
// close; a growing save adds one flush before the close. Nothing more, and no second open.
TEST(SaveSteps, OneOpenTheReadsSevenWritesAndTheClose) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    for (const bool seen : {false, true}) {
        for (const bool grows : {false, true}) {
            const std::uint64_t length = grows ? 100 : FullLength;
            WriteFileBytes(path, Bytes(static_cast<std::size_t>(length), 0xAA));
            const FileFindings before = std::get<FileFindings>(LookAt(path));
            FaultPlan steps({});
            const StepResult saved =
                seen ? detail::SaveSeenFileWith(FaultyOpener(steps), path.native(), before, StartupPlan)
                     : detail::SaveByRuleWith(FaultyOpener(steps), path.native(), {.Force = true}, StartupPlan);
            ASSERT_EQ(saved.Outcome, StepOutcome::Done);
            std::vector<SaveStep> want{SaveStep::Open};
            want.insert(want.end(), AreasRead(length), SaveStep::Read);
            want.insert(want.end(), StartupPlan.size(), SaveStep::Write);
            if (grows) want.push_back(SaveStep::Flush);
            want.push_back(SaveStep::Close);
            EXPECT_EQ(steps.calls, want) << (seen ? "seen, " : "by rule, ") << (grows ? "growing" : "long");
        }
    }
}

}  // namespace
}  // namespace trovix
