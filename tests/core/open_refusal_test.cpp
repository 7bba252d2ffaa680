// The ways the user's file is opened, the save, the checked save, the load's check and the
// recogniser, refuse the same paths alike: each names the same reason (and the writers the same
// step), and none creates or changes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "refusal_cases.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const RefusalCase Arrangements[] = {
    {.Name = "EmptyPath",
     .Arrange = [](const TempDir&) { return ArrangedPath{.Path = fs::path()}; },
     .Step = PatchStep::Validate,
     .Reason = FailureReason::EmptyPath},
    {.Name = "MissingFile",
     .Arrange = [](const TempDir& d) { return ArrangedPath{.Path = d / "qb_e.pab.wpc"}; },
     .Step = PatchStep::Open,
     .Reason = FailureReason::FileMissing},
    {.Name = "MissingFolder",
     .Arrange = [](const TempDir& d) { return ArrangedPath{.Path = d / "brak" / "qb_e.pab.wpc"}; },
     .Step = PatchStep::Open,
     .Reason = FailureReason::FolderMissing},
    {.Name = "Folder",
     .Arrange =
         [](const TempDir& d) {
             fs::create_directory(d / "pak");
             return ArrangedPath{.Path = d / "pak"};
         },
     .Step = PatchStep::Open,
     .Reason = FailureReason::NotAFile},
};

class OpenRefusal : public testing::TestWithParam<std::tuple<OpenOperation, RefusalCase>> {};

TEST_P(OpenRefusal, SaysWhyAndCreatesNothing) {
    const auto& [operation, arrangement] = GetParam();
    ExpectRefusal(operation, arrangement);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, OpenRefusal,
                         testing::Combine(testing::ValuesIn(OpenOperations), testing::ValuesIn(Arrangements)),
                         CaseOnOperationName);

}  // namespace
}  // namespace trovix
