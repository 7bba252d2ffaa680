#pragma once
// Reads a few byte ranges of an open file, and nothing else of it; never writes.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "file_error.h"
#include "target_file.h"

namespace trovix {

struct ByteRange {
    std::uint64_t Offset;  // 0-based
    std::uint32_t Length;
};

namespace detail {

// Reads each range through the open file, whose length is `length`: the one loop of the show's
// reads and the save's.
std::variant<std::vector<std::vector<std::uint8_t>>, FileError> ReadRangesThrough(TargetFile& file,
                                                                                  std::uint64_t length,
                                                                                  std::span<const ByteRange> ranges);

}  // namespace detail

}  // namespace trovix
