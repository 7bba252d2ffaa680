// Failures that need the system's help: a read-only file and a write that fails while growing.
// Each runs in a child process, so the lowered privileges or file-size limit end with it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include "patch_writer.h"
#include "target_check.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Runs `body` in a forked child and gives back the failure it reported (or none on success).
std::optional<PatchFailure> InChild(const std::function<PatchResult()>& body) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const PatchResult result = body();
        const char ok = result.Succeeded() ? 1 : 0;
        PatchFailure failure = result.Succeeded() ? PatchFailure{} : *result.Failure();
        const bool sent =
            write(channel[1], &ok, 1) == 1 && write(channel[1], &failure, sizeof failure) == sizeof failure;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    char ok = 0;
    PatchFailure failure{};
    const bool received = read(channel[0], &ok, 1) == 1 && read(channel[0], &failure, sizeof failure) == sizeof failure;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child process did not report");
    return ok ? std::nullopt : std::optional<PatchFailure>(failure);
}

TEST(PatchWriterFailure, ReadOnlyFileIsRefusedAndUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write any file: the child gives up root first so the mode bits count.
    fs::permissions(dir.Path(), fs::perms::all);
    const auto failure = InChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        return ApplyPatchPlan(path, BuildPatchPlan({ItemPack::ZooPak2, std::nullopt, std::nullopt}));
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Step, PatchStep::Open);
    EXPECT_EQ(failure->Error.Reason, FailureReason::ReadOnly);
    EXPECT_EQ(ReadFileBytes(path), before);
}

// The load's check reads the file, which anyone may, and then finds it read-only through that
// same open.
TEST(PatchWriterFailure, ReadOnlyFileIsRefusedByTheLoadsCheck) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::all);
    const auto failure = InChild([&]() -> PatchResult {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const auto checked = CheckTargetFile(path.native(), [](const FileFindings&) { return true; });
        // The check has no steps; only its error crosses to the parent.
        if (!checked.Findings) _exit(3);
        if (checked.Failure) return PatchFailure{PatchStep::Open, 0, *checked.Failure};
        return {};
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Error.Reason, FailureReason::ReadOnly);
    EXPECT_EQ(failure->Error.SystemCode, static_cast<std::uint32_t>(EACCES));
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(PatchWriterFailure, WriteFailingWhileGrowingRestoresTheLength) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(16, 0x11);
    WriteFileBytes(path, before);
    // The first write grows the file past its 16 bytes; the second reaches beyond the limit.
    const PatchPlan plan{{1000, 0xAABBCCDD}, {100000, 0x01020304}};
    const auto failure = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{65536, 65536};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        return ApplyPatchPlan(path, plan);
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Step, PatchStep::Write);
    EXPECT_EQ(failure->WriteIndex, 1u);
    EXPECT_EQ(failure->Error.Reason, FailureReason::DiskFull);
    EXPECT_TRUE(failure->LengthRestored);
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace trovix
