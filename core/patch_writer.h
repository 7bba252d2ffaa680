#pragma once
// Applies a PatchPlan to a file in place: one open, the positioned writes in plan order, one
// close (and a flush before it when the writes grew the file). Nothing of the file is ever read.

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
    Read,  // the check's read of the three areas, through the save's own open
    Write,
    Flush,  // only when the writes grew the file: the system could not confirm they reached the disk
    Close,
};

// Why it failed, in the terms a user can act on.
enum class FailureReason {
    EmptyPath,       // no file was chosen
    FolderMissing,   // the folder in the path does not exist
    FileMissing,     // the file does not exist (only where a missing file is not created)
    NotAFile,        // the path names a folder
    SpecialFile,     // the path names a device, a pipe or a socket (see PatchFailure::Kind)
    FileAsFolder,    // a part of the path that must be a folder is a file (e.g. "file.wpc/")
    ReadOnly,        // the file is marked read-only (readable, but nobody may write it)
    ReadOnlyMedium,  // the file system or the disk is read-only (read-only mount, write-protected)
    Locked,          // the file may not be changed even by its owner (immutable or append-only)
    AccessDenied,    // the system refuses write access (e.g. Program Files without elevation)
    InUse,           // another program holds the file
    DiskFull,        // no room to grow the file
    Other,           // anything else: see SystemCode
};

// What a path names when it is not a regular file, a folder aside.
enum class FileKind { Unknown, CharacterDevice, BlockDevice, Pipe, Socket };

struct PatchFailure {
    PatchStep Step;
    FailureReason Reason;
    std::size_t WriteIndex;    // with Step == Write: index into the plan; with Flush or Close: the
                               // plan's size (every write was made)
    std::uint32_t SystemCode;  // errno or GetLastError(); 0 when the system was not asked
    // False only when the writes had grown the file and cutting it back failed too. When true,
    // the file has OriginalLength bytes again (or never grew).
    bool LengthRestored = true;
    std::uint64_t OriginalLength = 0;   // the length at the open (Steps Write, Flush, Close)
    FileKind Kind = FileKind::Unknown;  // with Reason == SpecialFile
    std::uint32_t Landed = 0;           // with Step == Write: bytes of the failed write that reached the file
    bool NotOwner = false;              // with ReadOnly or AccessDenied: the file is another user's (POSIX)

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

// Opens the regular file for reading and writing (never truncated), makes every write of the
// plan in order and closes it. A write beyond the end grows the file with zero bytes; then the
// writes are flushed before the close, so that an error writing them back is still heard while
// the file is open. No reported failure leaves the file longer than it was: on a failed write no
// further write is made, and after a failed write, flush or close the file is cut back to the
// length it had when opened (LengthRestored says whether that worked). The file is released on
// every path. While open, others may only read it, and another save of it is refused as InUse.
PatchResult ApplyPatchPlan(const NativePath& path, const PatchPlan& plan, OpenPolicy policy);
inline PatchResult ApplyPatchPlan(const std::filesystem::path& path, const PatchPlan& plan, OpenPolicy policy) {
    return ApplyPatchPlan(path.native(), plan, policy);
}

}  // namespace trovix
