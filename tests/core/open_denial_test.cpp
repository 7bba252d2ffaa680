// The ways the user's file is opened, the save, the checked save, the probing look and the
// recogniser, are denied the same paths alike: each names the same reason (and the writers the same
// step), and none creates or changes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "denial_cases.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const DenialCase Arrangements[] = {
    {.Name = "EmptyPath",
     .Arrange = [](const TempDir&) { return ArrangedPath{.Path = fs::path()}; },
     .Step = StepStage::Validate,
     .Reason = FailureReason::EmptyPath},
    {.Name = "MissingFile",
     .Arrange = [](const TempDir& d) { return ArrangedPath{.Path = d / "qb_e.pab.wpc"}; },
     .Step = StepStage::Open,
     .Reason = FailureReason::FileMissing},
    {.Name = "MissingFolder",
     .Arrange = [](const TempDir& d) { return ArrangedPath{.Path = d / "brak" / "qb_e.pab.wpc"}; },
     .Step = StepStage::Open,
     .Reason = FailureReason::FolderMissing},
    {.Name = "Folder",
     .Arrange =
         [](const TempDir& d) {
             fs::create_directory(d / "pak");
             return ArrangedPath{.Path = d / "pak"};
         },
     .Step = StepStage::Open,
     .Reason = FailureReason::NotAFile},
};

class OpenDenial : public testing::TestWithParam<std::tuple<OpenOperation, DenialCase>> {};

TEST_P(OpenDenial, SaysWhyAndCreatesNothing) {
    const auto& [operation, arrangement] = GetParam();
    ExpectDenial(operation, arrangement);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, OpenDenial,
                         testing::Combine(testing::ValuesIn(OpenOperations), testing::ValuesIn(Arrangements)),
                         CaseOnOperationName);

}  // namespace
}  // namespace trovix
