#pragma once
// Reads a few byte ranges of an existing file, and nothing else of it; never writes. One
// implementation per platform.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "file_identity.h"
#include "patch_writer.h"

namespace trovix {

struct ByteRange {
    std::uint64_t Offset;  // 0-based
    std::uint32_t Length;
};

struct RangesRead {
    std::uint64_t FileLength;
    // One entry per range, shorter than asked (down to empty) where the file ends first.
    std::vector<std::vector<std::uint8_t>> Bytes;
    FileIdentity Identity{};  // of the file that was read
};

// Why the file could not be read, in the writer's terms (FileMissing, FolderMissing, FileAsFolder,
// NotAFile, SpecialFile, AccessDenied, InUse or Other), with the system's code (errno or
// GetLastError(); 0 when the system reported no error).
struct ReadFailure {
    FailureReason Reason;
    std::uint32_t SystemCode;
    FileKind Kind = FileKind::Unknown;  // with Reason == SpecialFile

    bool operator==(const ReadFailure&) const = default;
};

// Opens the file for reading only (others may go on reading and writing it), reads each range
// and closes it. Never blocks: a pipe or a device is SpecialFile, a folder NotAFile.
std::variant<RangesRead, ReadFailure> ReadRanges(const NativePath& path, std::span<const ByteRange> ranges);

}  // namespace trovix
