#pragma once
// The few file operations the patch writer needs, one implementation per platform.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "patch_writer.h"

namespace trovix::detail {

struct FileError {
    FailureReason Reason;
    std::uint32_t SystemCode;
};

class TargetFile {
public:
    virtual ~TargetFile() = default;
    virtual std::optional<std::uint64_t> Length() const = 0;
    // Writes exactly four bytes at the 0-based offset, or reports why not.
    virtual std::optional<FileError> WriteAt(std::uint64_t offset, const std::uint8_t (&bytes)[4]) = 0;
    virtual std::optional<FileError> Truncate(std::uint64_t length) = 0;
    // Releases the handle; the destructor releases it too if Close was never reached.
    virtual std::optional<FileError> Close() = 0;
};

struct OpenResult {
    std::unique_ptr<TargetFile> File;  // null when the open failed
    std::uint64_t Length;              // the length at the open
    FileError Error;
};

// Read-write, shared for reading only; an existing file keeps its content. Also learns the
// file's length, so a later failure can restore it.
OpenResult OpenTargetFile(const NativePath& path, OpenPolicy policy);

}  // namespace trovix::detail
