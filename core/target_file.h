#pragma once
// The few file operations a save needs, one implementation per platform: the check's reads and
// the writer's writes go through one open of the file. The save reaches them only through this
// interface and an opener, so tests can put a fault-injecting file in front of the real one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <variant>

#include "checked_save.h"
#include "file_identity.h"
#include "patch_writer.h"

namespace trovix::detail {

struct FileError {
    FailureReason Reason;
    std::uint32_t SystemCode;
    FileKind Kind = FileKind::Unknown;  // with Reason == SpecialFile
    // With a failed write: how many of its bytes reached the file before the error.
    std::uint32_t Landed = 0;
    // With ReadOnly or AccessDenied: the file belongs to another user (POSIX).
    bool NotOwner = false;
};

class TargetFile {
public:
    virtual ~TargetFile() = default;
    virtual std::optional<std::uint64_t> Length() const = 0;
    // Reads up to bytes.size() bytes at the 0-based offset: how many it read (fewer only where
    // the file ends), or why it could not.
    virtual std::variant<std::size_t, FileError> ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) = 0;
    // Writes exactly four bytes at the 0-based offset, or reports why not.
    virtual std::optional<FileError> WriteAt(std::uint64_t offset, const std::uint8_t (&bytes)[4]) = 0;
    virtual std::optional<FileError> Truncate(std::uint64_t length) = 0;
    // Waits until the written bytes and the new length are on the disk, or reports why not.
    virtual std::optional<FileError> Flush() = 0;
    // Releases the handle; the destructor releases it too if Close was never reached.
    virtual std::optional<FileError> Close() = 0;
};

struct OpenResult {
    std::unique_ptr<TargetFile> File;  // null when the open failed
    std::uint64_t Length;              // the length at the open
    FileError Error;
    FileIdentity Identity{};
};

// Read-write and held for this open alone: shared for reading only on Windows, an exclusive lock
// that does not wait on POSIX (a file another save holds is InUse). An existing file keeps its
// content. Only a regular file is opened: a folder, device, pipe or socket is refused without a
// byte read or written. Also learns the file's length and identity, so a later failure can
// restore the length.
OpenResult OpenTargetFile(const NativePath& path, OpenPolicy policy);

using TargetFileOpener = std::function<OpenResult(const NativePath&, OpenPolicy)>;

// ApplyPatchPlan with the files `open` gives (ApplyPatchPlan passes OpenTargetFile).
PatchResult ApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path, const PatchPlan& plan,
                               OpenPolicy policy);

// Makes every write of the plan through the open file and closes it, as ApplyPatchPlan does
// after its open; `open` and `path` serve only the reopening that gives the length back after a
// failed close.
PatchResult WritePlanThrough(OpenResult& opened, const TargetFileOpener& open, const NativePath& path,
                             const PatchPlan& plan);

// CheckAndApplyPatchPlan with the files `open` gives.
CheckedSaveResult CheckAndApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path,
                                             const PatchPlan& plan, const SaveDecision& decide);

}  // namespace trovix::detail
