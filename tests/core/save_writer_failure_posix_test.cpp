// Failures that need the system's help: a read-only file and a write that fails while growing.
// Each runs in a child process, so the lowered privileges or file-size limit end with it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "file_steps_for_tests.h"
#include "open_operations.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Runs `body` in a forked child and gives back what it reported (a plain value, copied through
// a pipe).
template <class T>
std::optional<T> InChild(const std::function<std::optional<T>()>& body) {
    static_assert(std::is_trivially_copyable_v<T>);
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::optional<T> result = body();
        const char some = result ? 1 : 0;
        const T value = result ? *result : T{};
        const bool sent = write(channel[1], &some, 1) == 1 && write(channel[1], &value, sizeof value) == sizeof value;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    char some = 0;
    T value{};
    const bool received = read(channel[0], &some, 1) == 1 && read(channel[0], &value, sizeof value) == sizeof value;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child process did not report");
    return some ? std::optional<T>(value) : std::nullopt;
}

// A file nobody may write: every operation that opens it for writing refuses it as read-only,
// the load's check after reading it through its own open, which anyone may.
class ReadOnlyRefusal : public testing::TestWithParam<OpenOperation> {};

TEST_P(ReadOnlyRefusal, ReadOnlyFileIsRefusedAndUnchanged) {
    const OpenOperation& operation = GetParam();
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write any file: the child gives up root first so the mode bits count.
    fs::permissions(dir.Path(), fs::perms::all);
    const auto refusal = InChild<Denial>([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        return operation.Run(path);
    });
    ASSERT_TRUE(refusal.has_value());
    if (operation.Run == ProbingLook.Run)
        EXPECT_EQ(refusal->Step, std::nullopt);
    else
        EXPECT_EQ(refusal->Step, StepStage::Open);
    EXPECT_EQ(refusal->Error.Reason, FailureReason::ReadOnly);
    EXPECT_EQ(refusal->Error.SystemCode, static_cast<std::uint32_t>(EACCES));
    EXPECT_EQ(ReadFileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ReadOnlyRefusal, testing::ValuesIn(WritingOperations),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveWriterFailure, WriteFailingWhileGrowingRestoresTheLength) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(16, 0x11);
    WriteFileBytes(path, before);
    // The first write grows the file past its 16 bytes; the second reaches beyond the limit.
    const SavePlan plan{{1000, 0xAABBCCDD}, {100000, 0x01020304}};
    const auto failure = InChild<StepFailure>([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{65536, 65536};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        return ForcedSave(path, plan).Failure;
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Step, StepStage::Write);
    EXPECT_EQ(failure->WriteIndex, 1u);
    EXPECT_EQ(failure->Error.Reason, FailureReason::DiskFull);
    EXPECT_TRUE(failure->LengthRestored);
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace trovix
