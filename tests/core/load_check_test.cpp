// The load's look (with its probe that the file could be saved now) on real files: an existing
// file of any length or name opens, its areas are read, and it is left exactly as it was (what it
// refuses, it refuses as a save does: see open_denial_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expected_file_bytes.h"
#include "file_steps.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct LoadCase {
    const char* Name;
    const char* FileName;
    Bytes File;
    bool Recognised;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }

Bytes Counting(std::size_t length) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

class LoadCheck : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadCheck, AnExistingFileIsReadAndLeftUnchanged) {
    const LoadCase& c = GetParam();
    TempDir dir;
    const auto path = dir / c.FileName;
    WriteFileBytes(path, c.File);
    // A day back, so a change by the check could not hide within the clock's resolution.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
    const auto old = fs::last_write_time(path);

    const StepResult result = LookAtFile(path.native(), LookProbe::Writable);
    EXPECT_EQ(result.Outcome, StepOutcome::Done);
    EXPECT_FALSE(result.Failure.has_value());
    ASSERT_TRUE(result.Findings.has_value());
    EXPECT_EQ(result.Findings->FileLength, c.File.size());
    EXPECT_EQ(result.Findings->Recognised(), c.Recognised);
    EXPECT_EQ(ReadFileBytes(path), c.File);
    EXPECT_EQ(fs::last_write_time(path), old);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadCheck,
                         testing::Values(LoadCase{"TheGamesFile", "qb_e.pab.wpc", GameFile(), true},
                                         LoadCase{"AnotherFile", "qb_e.pab.wpc", Counting(3000), false},
                                         LoadCase{"AnEmptyFile", "empty.wpc", {}, false},
                                         LoadCase{"AnyExtension", "kopia.bak", Bytes(10, 1), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
