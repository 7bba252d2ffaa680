#pragma once
// Reads a few byte ranges of a file, and nothing else of it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace trovix::cli {

struct ByteRange {
    std::uint64_t Offset;  // 0-based
    std::uint32_t Length;
};

struct RangesRead {
    std::uint64_t FileLength;
    // One entry per range, shorter than asked (down to empty) where the file ends first.
    std::vector<std::vector<std::uint8_t>> Bytes;
};

struct ReadFailure {
    std::string Problem;  // "is a folder", or the system's reason
};

std::variant<RangesRead, ReadFailure> ReadRanges(const std::filesystem::path& path,
                                                 std::span<const ByteRange> ranges);

}  // namespace trovix::cli
