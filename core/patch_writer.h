#pragma once
// Applies a PatchPlan to a file in place: one open, the positioned writes in plan order, one
// close. Nothing of the file is ever read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "patch_plan.h"

namespace trovix {

// Which step of ApplyPatchPlan failed.
enum class PatchStep {
    Validate,  // the call's arguments, before the file is touched
    Open,
    Write,
    Close,
};

// Why it failed, in the terms a user can act on.
enum class FailureReason {
    EmptyPath,        // no file was chosen
    FolderMissing,    // the folder in the path does not exist
    FileMissing,      // the file does not exist (only where a missing file is not created)
    NotAFile,         // the path names a folder
    ReadOnly,         // the file is marked read-only
    AccessDenied,     // the system refuses write access (e.g. Program Files without elevation)
    InUse,            // another program holds the file
    DiskFull,         // no room to grow the file
    Other,            // anything else: see SystemCode
};

struct PatchFailure {
    PatchStep Step;
    FailureReason Reason;
    std::size_t WriteIndex;   // with Step == Write: index into the plan
    std::uint32_t SystemCode; // errno or GetLastError(); 0 when the system was not asked
    // False only when a failed write had grown the file and cutting it back failed too.
    bool LengthRestored = true;

    bool operator==(const PatchFailure&) const = default;
};

class [[nodiscard]] PatchResult {
public:
    PatchResult() = default;
    PatchResult(PatchFailure failure) : failure_(failure) {}

    bool Succeeded() const { return !failure_; }
    explicit operator bool() const { return Succeeded(); }
    const std::optional<PatchFailure>& Failure() const { return failure_; }

private:
    std::optional<PatchFailure> failure_;
};

// A path in the system's own form: UTF-16 on Windows, bytes elsewhere. The engine takes paths in
// this form, so the Windows program needs no std::filesystem::path object: its library code
// would bring in the whole C++ locale machinery and make the exe four times larger.
using NativePath = std::filesystem::path::string_type;

// What the open does with a missing file. The caller says which: a save into the user's file
// never makes one, since a new file of zeros is no game file.
enum class OpenPolicy {
    ExistingOnly,     // a missing file is a failure (FileMissing) and nothing is created
    CreateIfMissing,  // a missing file is created empty
};

// Opens the file for reading and writing (never truncated), makes every write of the plan in
// order and closes it. A write beyond the end grows the file with zero bytes. On a failed write
// no further write is made and the file is cut back to the length it had when opened; the file
// is released on every path. While open, others may only read it.
PatchResult ApplyPatchPlan(const NativePath& path, const PatchPlan& plan, OpenPolicy policy);
inline PatchResult ApplyPatchPlan(const std::filesystem::path& path, const PatchPlan& plan, OpenPolicy policy) {
    return ApplyPatchPlan(path.native(), plan, policy);
}

}  // namespace trovix
