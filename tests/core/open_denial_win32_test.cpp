// Where Windows denies writing the user's file, the save, the checked save and the probing look say the
// same: a read-only file is read-only, a file another program holds is in use, and the file stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>

#include "denial_cases.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;

// The file, and a Holder that keeps it from being written for as long as it lives (`Holding`
// says whether it does).
template <typename Holder, auto Holding>
ArrangedPath HeldFile(const TempDir& dir) {
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(64, 0x5A));
    auto holder = std::make_shared<Holder>(path);
    if (!((*holder).*Holding)()) throw std::runtime_error("the file could not be held");
    return {.Path = path, .Holder = holder};
}

const DenialCase Holders[] = {
    {.Name = "ReadOnly",
     .Arrange = HeldFile<MarkedReadOnly, &MarkedReadOnly::Marked>,
     .Step = StepStage::Open,
     .Reason = FailureReason::ReadOnly,
     .SystemCode = ERROR_ACCESS_DENIED},
    {.Name = "HeldByTheGame",
     .Arrange = HeldFile<HeldByTheGame, &HeldByTheGame::Held>,
     .Step = StepStage::Open,
     .Reason = FailureReason::InUse,
     .SystemCode = ERROR_SHARING_VIOLATION},
};

class WindowsDenial : public testing::TestWithParam<std::tuple<OpenOperation, DenialCase>> {};

TEST_P(WindowsDenial, NamesTheReasonAndLeavesTheFileAsItWas) {
    const auto& [operation, holder] = GetParam();
    ExpectDenial(operation, holder);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, WindowsDenial,
                         testing::Combine(testing::ValuesIn(WritingOperations), testing::ValuesIn(Holders)),
                         CaseOnOperationName);

}  // namespace
}  // namespace trovix
