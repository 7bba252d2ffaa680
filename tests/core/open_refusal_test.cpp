// The ways the user's file is opened, the save, the checked save, the load's check and the
// recogniser, refuse the same paths alike: each names the same reason (and the writers the same
// step), and none creates or changes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "open_operations.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct Arrangement {
    const char* Name;
    fs::path (*Arrange)(const TempDir& dir);  // gives the path to open
    PatchStep Step;
    FailureReason Reason;
};

const Arrangement Arrangements[] = {
    {"EmptyPath", [](const TempDir&) { return fs::path(); }, PatchStep::Path, FailureReason::EmptyPath},
    {"MissingFile", [](const TempDir& d) { return d / "qb_e.pab.wpc"; }, PatchStep::Open, FailureReason::FileMissing},
    {"MissingFolder", [](const TempDir& d) { return d / "brak" / "qb_e.pab.wpc"; }, PatchStep::Open,
     FailureReason::FolderMissing},
    {"Folder",
     [](const TempDir& d) {
         fs::create_directory(d / "pak");
         return d / "pak";
     },
     PatchStep::Open, FailureReason::NotAFile},
};

class OpenRefusal : public testing::TestWithParam<std::tuple<OpenOperation, Arrangement>> {};

TEST_P(OpenRefusal, SaysWhyAndCreatesNothing) {
    const auto& [operation, arrangement] = GetParam();
    TempDir dir;
    const auto path = arrangement.Arrange(dir);
    const bool existed = !path.empty() && fs::exists(path);
    const auto refusal = operation.Run(path);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Step, StepNamedBy(operation, arrangement.Step));
    EXPECT_EQ(refusal->Error.Reason, arrangement.Reason);
    // The system is asked about every path but the empty one.
    EXPECT_EQ(refusal->Error.SystemCode != 0, arrangement.Reason != FailureReason::EmptyPath);
    EXPECT_TRUE(refusal->LengthRestored);
    if (!path.empty()) {
        EXPECT_EQ(fs::exists(path), existed);
        EXPECT_FALSE(fs::is_regular_file(path)) << "no file was made";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, OpenRefusal,
                         testing::Combine(testing::ValuesIn(OpenOperations), testing::ValuesIn(Arrangements)),
                         CaseOnOperationName);

}  // namespace
}  // namespace trovix
