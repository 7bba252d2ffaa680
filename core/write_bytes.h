#pragma once
// The bytes a planned write puts in the file: its value least significant first, and where they
// land inside a range of the file. Every place that needs a write's bytes (the writer, the
// recogniser, the accounting of a failed save, the reports) reads them here.

#include <algorithm>
#include <array>
#include <cstdint>

#include "save_plan.h"

namespace trovix {

// "0x868D9C0E" as the file holds it: 0E 9C 8D 86.
constexpr std::array<std::uint8_t, WriteWidth> BytesOfWrite(const PlannedWrite& write) {
    std::array<std::uint8_t, WriteWidth> bytes{};
    for (std::uint32_t k = 0; k < WriteWidth; ++k) bytes[k] = static_cast<std::uint8_t>(write.Value >> (8 * k));
    return bytes;
}

// Calls put(index, byte) for each of the write's first `count` bytes that lands in the `length`
// bytes from `from`, with its index there. Overlaying the writes of a plan in order leaves what
// the file holds afterwards: a later write's byte replaces an earlier one's.
template <typename Put>
constexpr void OverlayWrite(const PlannedWrite& write, std::uint64_t from, std::uint64_t length, Put&& put,
                            std::uint32_t count = WriteWidth) {
    const auto bytes = BytesOfWrite(write);
    for (std::uint32_t k = 0; k < std::min(count, WriteWidth); ++k) {
        const std::uint64_t at = std::uint64_t{write.Offset} + k;
        if (at >= from && at - from < length) put(static_cast<std::size_t>(at - from), bytes[k]);
    }
}

}  // namespace trovix
