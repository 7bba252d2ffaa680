#pragma once
// The translation of the user's selection into ordered 4-byte writes. Pure logic: no files, no
// windows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue.h"

namespace trovix {

// The user's selection for one save; a field left empty leaves its area of the file untouched.
struct SaveSelection {
    std::optional<ItemPack> Pack;
    std::optional<GaugeColour> ArrowColour;
    std::optional<GaugeColour> MeterColour;

    bool operator==(const SaveSelection&) const = default;
};

// One positioned write: 4 bytes of Value, least significant first, from the 0-based Offset.
struct PlannedWrite {
    std::uint32_t Offset;
    std::uint32_t Value;

    bool operator==(const PlannedWrite&) const = default;
};

// Ordered: the writes inside a gauge's area overlap and the later one wins the shared bytes.
using SavePlan = std::vector<PlannedWrite>;

inline constexpr std::size_t MaxPlanWrites = 7;
inline constexpr std::uint32_t WriteWidth = 4;

// Pack first, then the ARROW area, then the METER area; 0 to 7 writes. Cannot fail.
SavePlan BuildSavePlan(const SaveSelection& selection);

// The length a file of `length` bytes has once the plan's writes are made: a write beyond its
// end grows it, with zeros up to the write.
std::uint64_t LengthAfter(std::uint64_t length, const SavePlan& plan);

}  // namespace trovix
