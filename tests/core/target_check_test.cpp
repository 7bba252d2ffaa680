// CheckTargetFile on real files: an existing file opens and is left exactly as it was; what
// cannot be opened is named, and a missing file is not created.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "target_check.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

TEST(TargetCheck, ExistingFileIsAcceptedAndLeftUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    Bytes before(3000);
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7);
    WriteFileBytes(path, before);
    // A day back, so a change by the check could not hide within the clock's resolution.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    const auto old = fs::last_write_time(path);

    const auto result = CheckTargetFile(path);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(fs::last_write_time(path), old);
}

TEST(TargetCheck, EmptyFileIsAccepted) {
    TempDir dir;
    const auto path = dir / "empty.wpc";
    WriteFileBytes(path, {});
    EXPECT_TRUE(CheckTargetFile(path).Succeeded());
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(TargetCheck, AnyExtensionIsAccepted) {
    TempDir dir;
    const auto path = dir / "kopia.bak";
    WriteFileBytes(path, Bytes(10, 1));
    EXPECT_TRUE(CheckTargetFile(path).Succeeded());
}

struct RefusedCase {
    const char* Name;
    std::function<fs::path(const TempDir&)> Make;
    PatchStep Step;
    FailureReason Reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.Name; }

class TargetCheckRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TargetCheckRefused, SaysWhyAndCreatesNothing) {
    const auto& c = GetParam();
    TempDir dir;
    const auto path = c.Make(dir);
    const bool existed = !path.empty() && fs::exists(path);
    const auto result = CheckTargetFile(path);
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Step, c.Step);
    EXPECT_EQ(result.Failure()->Reason, c.Reason);
    if (!path.empty()) {
        EXPECT_EQ(fs::exists(path), existed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetCheckRefused, ::testing::Values(
    RefusedCase{"EmptyPath", [](const TempDir&) { return fs::path(); },
                PatchStep::Validate, FailureReason::EmptyPath},
    RefusedCase{"MissingFile", [](const TempDir& d) { return d / "qb_e.pab.wpc"; },
                PatchStep::Open, FailureReason::FileMissing},
    RefusedCase{"MissingFolder", [](const TempDir& d) { return d / "brak" / "qb_e.pab.wpc"; },
                PatchStep::Open, FailureReason::FolderMissing},
    RefusedCase{"Folder", [](const TempDir& d) {
                    fs::create_directory(d / "pak");
                    return d / "pak";
                }, PatchStep::Open, FailureReason::NotAFile}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
