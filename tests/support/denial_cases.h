#pragma once
// Paths every way of opening the user's file is denied alike, and the one check of what each
// says of them: the portable suite and the Windows one each give their own table of cases.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "open_operations.h"
#include "test_files.h"

namespace trovix::testing_support {

// The path a case laid out, and whatever keeps it denied for as long as it lives (none for most).
struct ArrangedPath {
    std::filesystem::path Path;
    std::shared_ptr<void> Holder{};
};

struct DenialCase {
    const char* Name;
    ArrangedPath (*Arrange)(const TempDir& dir);
    StepStage Step;  // named by the save and the checked save
    FailureReason Reason;
    // The system's code; none: any, but none at all for the empty path, which the system is
    // never asked about.
    std::optional<std::uint32_t> SystemCode{};
};

// The step a denial to `operation` names: the case's for the save and the checked save; none for
// the probing look and the plain look, which have no steps.
inline std::optional<StepStage> StepNamedBy(const OpenOperation& operation, StepStage step) {
    if (operation.Run == ProbingLook.Run || operation.Run == Recognise.Run) return std::nullopt;
    return step;
}

// The name of a case held against an operation: "ReadOnlyOnSave".
inline constexpr auto CaseOnOperationName = [](const auto& info) {
    return std::string(std::get<1>(info.param).Name) + "On" + std::get<0>(info.param).Name;
};

// What can be seen of a path from outside: whether it is there, as what, with which bytes (and
// on Windows which attributes).
struct PathState {
    bool Exists = false;
    bool IsFile = false;
    Bytes Content;
    std::uint32_t Attributes = 0;

    bool operator==(const PathState&) const = default;
};

inline PathState StateOf(const std::filesystem::path& path) {
    PathState state;
    if (path.empty()) return state;
    state.Exists = std::filesystem::exists(path);
    state.IsFile = std::filesystem::is_regular_file(path);
    if (state.IsFile) state.Content = ReadFileBytes(path);
#ifdef _WIN32
    state.Attributes = GetFileAttributesW(path.c_str());
#endif
    return state;
}

// Lays the case out, runs the operation on it, and checks the denial: the step and the reason,
// the system's code, the length never left changed, and the path exactly as it was, nothing
// created or written, no attribute changed.
inline void ExpectDenial(const OpenOperation& operation, const DenialCase& denialCase) {
    TempDir dir;
    ArrangedPath arranged = denialCase.Arrange(dir);
    const PathState before = StateOf(arranged.Path);
    const auto denial = operation.Run(arranged.Path);
    const PathState after = StateOf(arranged.Path);
    arranged.Holder.reset();
    ASSERT_TRUE(denial.has_value());
    EXPECT_EQ(denial->Step, StepNamedBy(operation, denialCase.Step));
    EXPECT_EQ(denial->Error.Reason, denialCase.Reason);
    if (denialCase.SystemCode)
        EXPECT_EQ(denial->Error.SystemCode, *denialCase.SystemCode);
    else
        EXPECT_EQ(denial->Error.SystemCode != 0, denialCase.Reason != FailureReason::EmptyPath);
    EXPECT_TRUE(denial->LengthRestored);
    EXPECT_TRUE(after == before) << "the path is not as it was";
}

}  // namespace trovix::testing_support
