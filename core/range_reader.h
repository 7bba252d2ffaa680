#pragma once
// Reads a few byte ranges of an existing file, and nothing else of it; never writes.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "file_error.h"
#include "file_identity.h"
#include "native_path.h"
#include "target_file.h"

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

// Opens the file for looking only (others may go on reading and writing it), reads each range
// and closes it. Never blocks: a pipe or a device is SpecialFile, a folder NotAFile.
std::variant<RangesRead, FileError> ReadRanges(const NativePath& path, std::span<const ByteRange> ranges);

namespace detail {

// Reads each range through the open file, whose length is `length`: the one loop of the show's
// reads and the save's.
std::variant<std::vector<std::vector<std::uint8_t>>, FileError> ReadRangesThrough(TargetFile& file,
                                                                                  std::uint64_t length,
                                                                                  std::span<const ByteRange> ranges);

}  // namespace detail

}  // namespace trovix
