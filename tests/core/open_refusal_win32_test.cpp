// Where Windows refuses the user's file for writing, the save, the checked save and the load's check say the
// same: a read-only file is read-only, a file another program holds is in use, and the file stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "open_operations.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Something that keeps the file from being written for as long as it lives.
struct Holder {
    const char* Name;
    FailureReason Reason;
    DWORD SystemCode;
};

const Holder Holders[] = {
    {"ReadOnly", FailureReason::ReadOnly, ERROR_ACCESS_DENIED},
    {"HeldByTheGame", FailureReason::InUse, ERROR_SHARING_VIOLATION},
};

class WindowsRefusal : public testing::TestWithParam<std::tuple<OpenOperation, Holder>> {};

TEST_P(WindowsRefusal, NamesTheReasonAndLeavesTheFileAsItWas) {
    const auto& [operation, holder] = GetParam();
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0x5A);
    WriteFileBytes(path, before);
    const bool readOnly = holder.Reason == FailureReason::ReadOnly;
    std::optional<MarkedReadOnly> marked;
    std::optional<HeldByTheGame> game;
    if (readOnly) {
        marked.emplace(path);
        ASSERT_TRUE(marked->Marked());
    } else {
        game.emplace(path);
        ASSERT_TRUE(game->Held());
    }
    const auto refusal = operation.Run(path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    marked.reset();
    game.reset();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Step, StepNamedBy(operation, PatchStep::Open));
    EXPECT_EQ(refusal->Error.Reason, holder.Reason);
    EXPECT_EQ(refusal->Error.SystemCode, static_cast<std::uint32_t>(holder.SystemCode));
    EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, readOnly) << "no attribute is changed";
    EXPECT_EQ(ReadFileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, WindowsRefusal,
                         testing::Combine(testing::ValuesIn(WritingOperations), testing::ValuesIn(Holders)),
                         CaseOnOperationName);

}  // namespace
}  // namespace trovix
