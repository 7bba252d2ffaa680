// The load's check (a visit that checks writability) on real files: an existing file opens, its areas are read, and it
// is left exactly as it was (what it refuses, it refuses as a save does: see open_refusal_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "test_files.h"
#include "visits.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

TEST(LoadCheck, ExistingFileIsAcceptedAndLeftUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    Bytes before(3000);
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7);
    WriteFileBytes(path, before);
    // A day back, so a change by the check could not hide within the clock's resolution.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    const auto old = fs::last_write_time(path);

    const auto result = CheckWritable(path, [](const FileFindings&) { return true; });
    EXPECT_TRUE(result.Succeeded());
    ASSERT_TRUE(result.Findings.has_value());
    EXPECT_EQ(result.Findings->FileLength, before.size());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(fs::last_write_time(path), old);
}

// Neither the length nor the name is the check's business: an empty file and a file of another
// extension are accepted, and left as they were.
TEST(LoadCheck, AnyLengthAndExtensionIsAccepted) {
    struct Case {
        const char* Name;
        const char* File;
        Bytes Content;
    };
    const Case cases[] = {{"an empty file", "empty.wpc", {}}, {"another extension", "kopia.bak", Bytes(10, 1)}};
    for (const Case& c : cases) {
        TempDir dir;
        const auto path = dir / c.File;
        WriteFileBytes(path, c.Content);
        EXPECT_TRUE(CheckWritable(path, [](const FileFindings&) { return true; }).Succeeded()) << c.Name;
        EXPECT_EQ(ReadFileBytes(path), c.Content) << c.Name;
    }
}

// No stops the check before the file is tried for writing, and the findings are what the
// decision saw.
TEST(LoadCheck, NoDeclinesAndLeavesTheFileAsItWas) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    std::optional<FileFindings> seen;
    const auto result = CheckWritable(path, [&](const FileFindings& found) {
        seen = found;
        return false;
    });
    EXPECT_EQ(result.Outcome, VisitOutcome::Declined);
    EXPECT_FALSE(result.Failure.has_value());
    EXPECT_FALSE(result.Succeeded());
    ASSERT_TRUE(seen.has_value());
    ASSERT_TRUE(result.Findings.has_value());
    EXPECT_EQ(result.Findings->Areas, seen->Areas);
    EXPECT_FALSE(seen->Recognised());
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace trovix
