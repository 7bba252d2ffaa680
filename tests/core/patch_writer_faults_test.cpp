// A fault at every step of a save, on real files of three lengths: empty, ending between the
// METER and ARROW areas, and longer than every area; for the plain save and for the checked one,
// whose reads of the areas go through the same open. Whatever fails, the failure is reported at
// its step, the file is never left longer than it was (unless cutting it back failed too, which
// is then reported), and it holds exactly the original bytes plus the writes made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_file_bytes.h"
#include "faulty_target_file.h"
#include "file_visit.h"
#include "patch_writer.h"
#include "test_files.h"

namespace trovix {
namespace {

// A visit's failure in the writer's own shape, so both are held to the same cases.
PatchResult SaveResultOf(const VisitResult& visit) {
    if (visit.Failure) return *visit.Failure;
    return {};
}

using namespace testing_support;
namespace fs = std::filesystem;

const PatchPlan StartupPlan = BuildPatchPlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal});

struct FaultCase {
    std::string Name;
    std::uint64_t Length;  // of the file before the save
    std::vector<Fault> Faults;
    std::optional<PatchStep> Step;  // empty: the save succeeds
    std::size_t Made;               // writes that reached the file (a failing write lands first)
    bool LengthRestored;
    bool Checked = false;  // through the checked save, which reads the areas first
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
    for (const bool checked : {false, true}) {
        for (const std::uint64_t length : {std::uint64_t{0}, std::uint64_t{1397560}, FullLength + 100}) {
            const std::string at = "Of" + std::to_string(length);
            const bool grows = Grows(length, n);
            const auto add = [&](std::string name, std::vector<Fault> faults, std::optional<PatchStep> step,
                                 std::size_t made, bool restored) {
                cases.push_back(
                    {(checked ? "Checked" : "") + name + at, length, std::move(faults), step, made, restored, checked});
            };
            add("NoFault", {}, std::nullopt, n, true);
            add("Open", {{SaveStep::Open}}, PatchStep::Open, 0, true);
            if (checked)
                for (std::size_t k = 0; k < AreasRead(length); ++k)
                    add("Read" + std::to_string(k + 1), {{SaveStep::Read, k}}, PatchStep::Read, 0, true);
            for (std::size_t k = 0; k < n; ++k) {
                const std::string write = "Write" + std::to_string(k + 1);
                add(write, {{SaveStep::Write, k}}, PatchStep::Write, k + 1, true);
                // A length that cannot be learnt is cut back all the same.
                add(write + "AndLengthQuery", {{SaveStep::Write, k}, {SaveStep::LengthQuery}}, PatchStep::Write, k + 1,
                    true);
                add(write + "AndCutBack", {{SaveStep::Write, k}, {SaveStep::CutBack}}, PatchStep::Write, k + 1,
                    !Grows(length, k + 1));
            }
            // A file that does not grow is not flushed, so a flush fault cannot strike it.
            add("Flush", {{SaveStep::Flush}}, grows ? std::optional(PatchStep::Flush) : std::nullopt, n, true);
            add("FlushAndCutBack", {{SaveStep::Flush}, {SaveStep::CutBack}},
                grows ? std::optional(PatchStep::Flush) : std::nullopt, n, !grows);
            add("Close", {{SaveStep::Close}}, PatchStep::Close, n, true);
            add("CloseAndReopen", {{SaveStep::Close}, {SaveStep::Reopen}}, PatchStep::Close, n, !grows);
            add("CloseAndCutBack", {{SaveStep::Close}, {SaveStep::CutBack}}, PatchStep::Close, n, !grows);
            add("CloseAndLengthQuery", {{SaveStep::Close}, {SaveStep::LengthQuery}}, PatchStep::Close, n, true);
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

    FaultPlan faults(c.Faults);
    bool decided = false;
    const PatchResult result = c.Checked ? SaveResultOf(detail::VisitFileWith(
                                               FaultyOpener(faults), path.native(),
                                               {.Kind = VisitKind::Save,
                                                .Plan = StartupPlan,
                                                .Decide = [&decided](const FileFindings&) { return decided = true; }}))
                                         : detail::ApplyPatchPlanWith(FaultyOpener(faults), path.native(), StartupPlan);
    // The check decides only over areas it could read, and before any write.
    if (c.Checked) {
        EXPECT_EQ(decided, !c.Step || (*c.Step != PatchStep::Open && *c.Step != PatchStep::Read));
    }

    if (!c.Step) {
        ASSERT_TRUE(result.Succeeded()) << "step " << static_cast<int>(result.Failure()->Step);
    } else {
        ASSERT_FALSE(result.Succeeded());
        const PatchFailure& failure = *result.Failure();
        EXPECT_EQ(failure.Step, *c.Step);
        EXPECT_EQ(failure.Error.Reason, FailureReason::Other);
        EXPECT_EQ(failure.Error.SystemCode, InjectedCode);
        EXPECT_EQ(failure.LengthRestored, c.LengthRestored);
        if (*c.Step == PatchStep::Write) {
            EXPECT_EQ(failure.WriteIndex, c.Made - 1);
        }
        if (*c.Step != PatchStep::Open) {
            EXPECT_EQ(failure.OriginalLength, c.Length);
        }
        if (*c.Step == PatchStep::Read) {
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

// The checked save on a file longer than the areas: one open, the three reads of the check, the
// seven writes and the close; nothing more, and no second open.
TEST(SaveSteps, TheCheckedSaveReadsAndWritesThroughOneOpen) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(FullLength, 0xAA));
    FaultPlan steps({});
    const auto saved = detail::VisitFileWith(FaultyOpener(steps), path.native(),
                                             {.Kind = VisitKind::Save, .Plan = StartupPlan, .Decide = {}});
    ASSERT_TRUE(saved.Succeeded());
    std::vector<SaveStep> want{SaveStep::Open, SaveStep::Read, SaveStep::Read, SaveStep::Read};
    want.insert(want.end(), StartupPlan.size(), SaveStep::Write);
    want.push_back(SaveStep::Close);
    EXPECT_EQ(steps.calls, want);
}

// The usual save, on a file already longer than the areas: one open, the seven writes and the
// close, nothing more. Growing a file adds one flush before the close.
TEST(SaveSteps, TheUsualSaveIsOpenSevenWritesCloseAndAGrowingOneAddsAFlush) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    std::vector<SaveStep> expected{SaveStep::Open};
    expected.insert(expected.end(), StartupPlan.size(), SaveStep::Write);
    for (const bool grows : {false, true}) {
        WriteFileBytes(path, Bytes(grows ? 100 : FullLength, 0xAA));
        FaultPlan steps({});
        ASSERT_TRUE(detail::ApplyPatchPlanWith(FaultyOpener(steps), path.native(), StartupPlan));
        std::vector<SaveStep> want = expected;
        if (grows) want.push_back(SaveStep::Flush);
        want.push_back(SaveStep::Close);
        EXPECT_EQ(steps.calls, want) << (grows ? "growing" : "long");
    }
}

}  // namespace
}  // namespace trovix
