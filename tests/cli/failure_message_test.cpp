// trovix-cli's message for a failed save, for faults injected at each step on real files: it
// says at which step, what the length is, and which areas the failed save left written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_file_bytes.h"
#include "failure_message.h"
#include "faulty_target_file.h"
#include "test_files.h"

namespace trovix::cli {
namespace {

using namespace testing_support;

const SavePlan StartupPlan = BuildSavePlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal});

struct MessageCase {
    const char* Name;
    std::uint64_t Length;
    std::vector<Fault> Faults;
    std::vector<std::string> Parts;  // each must appear in the message
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.Name; }

class SaveFailureMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(SaveFailureMessage, SaysWhatFailedAndWhichAreasWereWritten) {
    const MessageCase& c = GetParam();
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(static_cast<std::size_t>(c.Length), 0xAA));
    FaultPlan faults(c.Faults);
    const StepResult result = detail::SaveByRuleWith(FaultyOpener(faults), path.native(), {.Force = true}, StartupPlan);
    ASSERT_EQ(result.Outcome, StepOutcome::Failed);
    const std::string message = DescribeFailure("qb_e.pab.wpc", *result.Failure, StartupPlan, nullptr);
    for (const std::string& part : c.Parts)
        EXPECT_NE(message.find(part), std::string::npos) << "missing: " << part << "\nin: " << message;
    EXPECT_EQ(message.find("after all writes failed"), std::string::npos) << message;
}

constexpr std::uint64_t Long = FullLength + 100;
constexpr std::uint64_t Short = 1397560;  // ends between the METER and ARROW areas

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailureMessage,
    testing::Values(
        MessageCase{"ThirdWriteOnALongFile",
                    Long,
                    {{SaveStep::Write, 2}},
                    {"cannot write to 'qb_e.pab.wpc' at offset 1397589 (write 3 of 7)",
                     "2 of 7 writes made; the file keeps its original length.",
                     "Areas: pack written, ARROW partly written, METER untouched."}},
        MessageCase{
            "FirstWriteOnALongFile",
            Long,
            {{SaveStep::Write, 0}},
            // The injected fault lets the failing write land whole before it reports.
            {"(write 1 of 7)", "0 of 7 writes made;", "Areas: pack written, ARROW untouched, METER untouched."}},
        MessageCase{"LastWriteOnALongFile",
                    Long,
                    {{SaveStep::Write, 6}},
                    {"(write 7 of 7)", "6 of 7 writes made;", "Areas: pack written, ARROW written, METER written."}},
        // Cut back to its length, the short file keeps nothing of the writes beyond its end.
        MessageCase{
            "SixthWriteOnAShortFile",
            Short,
            {{SaveStep::Write, 5}},
            {"(write 6 of 7)", "5 of 7 writes made;", "Areas: pack untouched, ARROW untouched, METER partly written."}},
        MessageCase{"WriteAndCutBackOnAShortFile",
                    Short,
                    {{SaveStep::Write, 5}, {SaveStep::CutBack}},
                    {"the file could not be cut back to its original length of 1397560 bytes",
                     "Areas: pack written, ARROW written, METER partly written."}},
        MessageCase{
            "FlushOnAShortFile",
            Short,
            {{SaveStep::Flush}},
            {"writing 'qb_e.pab.wpc' back to the disk failed",
             "7 of 7 writes made; the file keeps its original length.",
             "Areas: pack untouched, ARROW untouched, METER written (what is written may not have reached the disk)."}},
        MessageCase{"CloseOnALongFile",
                    Long,
                    {{SaveStep::Close}},
                    {"closing 'qb_e.pab.wpc' failed", "7 of 7 writes made; the file keeps its original length.",
                     "Areas: pack written, ARROW written, METER written"}},
        MessageCase{"CloseOnAnEmptyFile",
                    0,
                    {{SaveStep::Close}},
                    {"closing 'qb_e.pab.wpc' failed", "7 of 7 writes made; the file keeps its original length.",
                     "Areas: pack untouched, ARROW untouched, METER untouched"}},
        MessageCase{"CloseAndReopenOnAnEmptyFile",
                    0,
                    {{SaveStep::Close}, {SaveStep::Reopen}},
                    {"the file could not be cut back to its original length of 0 bytes"}},
        MessageCase{
            "Open", Long, {{SaveStep::Open}}, {"cannot open 'qb_e.pab.wpc' for writing", "Nothing was written."}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveFailureMessage, AMissingFileIsNeverCreated) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const StepResult result = SaveByRule(path.native(), {.Force = true}, StartupPlan);
    ASSERT_EQ(result.Outcome, StepOutcome::Failed);
    EXPECT_EQ(DescribeFailure("qb_e.pab.wpc", *result.Failure, StartupPlan, nullptr),
              "cannot patch 'qb_e.pab.wpc': no such file. apply changes an existing file and never creates one.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

#ifdef _WIN32
// "Access denied" fitted to the program's elevation: without it, run as administrator; with it,
// the causes that remain.
TEST(AccessDeniedAdvice, FitsTheProgramsElevation) {
    struct Case {
        bool Elevated;
        std::vector<std::string> Parts;
        std::vector<std::string> Absent;
    };
    const Case cases[] = {
        {false, {"as administrator for a game under Program Files"}, {"Controlled Folder Access", "read-only"}},
        {true,
         {"already runs as administrator", "read-only (Properties, General)",
          "permissions of the file and of its folder", "(Properties, Security)", "Controlled Folder Access",
          "Windows Security > Virus & threat protection > Manage ransomware protection", "then try again."},
         {"Run as a user"}},
    };
    for (const Case& c : cases) {
        const StepFailure failure{
            .Step = StepStage::Open,
            .WriteIndex = 0,
            .Error = {.Reason = FailureReason::AccessDenied, .SystemCode = 5, .Elevated = c.Elevated}};
        const std::string message = DescribeFailure("qb_e.pab.wpc", failure, StartupPlan, nullptr);
        for (const std::string& part : c.Parts)
            EXPECT_NE(message.find(part), std::string::npos) << "missing: " << part << "\nin: " << message;
        for (const std::string& part : c.Absent)
            EXPECT_EQ(message.find(part), std::string::npos) << "present: " << part << "\nin: " << message;
        EXPECT_NE(message.find("cannot open 'qb_e.pab.wpc' for writing"), std::string::npos) << message;
    }
}
#endif

}  // namespace
}  // namespace trovix::cli
