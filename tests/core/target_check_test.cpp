// CheckTargetFile on real files: an existing file opens and is left exactly as it was (what it
// refuses, it refuses as a save does: see open_refusal_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace trovix
