#pragma once
// The few file operations the patch writer needs, one implementation per platform. The writer
// reaches them only through this interface and an opener, so tests can put a fault-injecting
// file in front of the real one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "patch_writer.h"

namespace trovix::detail {

struct FileError {
    FailureReason Reason;
    std::uint32_t SystemCode;
    FileKind Kind = FileKind::Unknown;  // with Reason == SpecialFile
};

class TargetFile {
public:
    virtual ~TargetFile() = default;
    virtual std::optional<std::uint64_t> Length() const = 0;
    // Writes exactly four bytes at the 0-based offset, or reports why not.
    virtual std::optional<FileError> WriteAt(std::uint64_t offset, const std::uint8_t (&bytes)[4]) = 0;
    virtual std::optional<FileError> Truncate(std::uint64_t length) = 0;
    // Waits until the written bytes and the new length are on the disk, or reports why not.
    virtual std::optional<FileError> Flush() = 0;
    // Releases the handle; the destructor releases it too if Close was never reached.
    virtual std::optional<FileError> Close() = 0;
};

// Which file an open reached: the same identity means the same file, whatever its path is now.
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct OpenResult {
    std::unique_ptr<TargetFile> File;  // null when the open failed
    std::uint64_t Length;              // the length at the open
    FileError Error;
    FileIdentity Identity{};
};

// Read-write, shared for reading only; an existing file keeps its content. Only a regular file
// is opened: a folder, device, pipe or socket is refused without a byte read or written. Also
// learns the file's length, so a later failure can restore it.
OpenResult OpenTargetFile(const NativePath& path, OpenPolicy policy);

using TargetFileOpener = std::function<OpenResult(const NativePath&, OpenPolicy)>;

// ApplyPatchPlan with the files `open` gives (ApplyPatchPlan passes OpenTargetFile).
PatchResult ApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path, const PatchPlan& plan,
                               OpenPolicy policy);

}  // namespace trovix::detail
