#pragma once
// The patched layout of qb_e.pab.wpc and the translation of the user's choices into
// ordered 4-byte writes. Pure logic: no files, no windows.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace trovix {

enum class ItemPack { NormalItems, ModPak1, ZooPak2, QuarnPak3, HeadPak4 };

enum class GaugeColour { Normal, Violet, Yellow };

// The user's choices for one save; a field left empty leaves its area of the file untouched.
struct PatchSelection {
    std::optional<ItemPack> Pack;
    std::optional<GaugeColour> ArrowColour;
    std::optional<GaugeColour> MeterColour;

    bool operator==(const PatchSelection&) const = default;
};

// One positioned write: 4 bytes of Value, least significant first, from the 1-based Position.
struct PatchWrite {
    std::uint32_t Position;
    std::uint32_t Value;

    bool operator==(const PatchWrite&) const = default;
};

// Ordered: writes inside a colour block overlap and the later one wins the shared bytes.
using PatchPlan = std::vector<PatchWrite>;

inline constexpr std::size_t MaxPlanWrites = 7;
inline constexpr std::uint32_t WriteWidth = 4;

// 1-based first positions of the three areas.
inline constexpr std::uint32_t PackIdPosition = 2613933;
inline constexpr std::uint32_t ArrowBlockPosition = 1397589;
inline constexpr std::uint32_t MeterBlockPosition = 1397541;

inline constexpr std::uint32_t PackIdLength = 4;
inline constexpr std::uint32_t ColourBlockLength = 8;
// Every colour block carries this value at its fifth byte.
inline constexpr std::uint32_t ColourBlockMarker = 0x80;

struct PackEntry {
    ItemPack Pack;
    std::uint32_t Identifier;
};

inline constexpr std::array<PackEntry, 5> PackTable{{
    {ItemPack::NormalItems, 0x868D9C0Eu},
    {ItemPack::ModPak1, 0x3CC913BCu},
    {ItemPack::ZooPak2, 0x628CF49Eu},
    {ItemPack::QuarnPak3, 0xE5DC27BAu},
    {ItemPack::HeadPak4, 0xF56A8CFBu},
}};

struct ColourPair {
    std::uint8_t X;
    std::uint8_t Y;

    bool operator==(const ColourPair&) const = default;
};

struct ColourEntry {
    GaugeColour Colour;
    ColourPair Arrow;
    ColourPair Meter;
};

// Only Normal differs between the two blocks.
inline constexpr std::array<ColourEntry, 3> ColourTable{{
    {GaugeColour::Normal, {60, 0}, {8, 0}},
    {GaugeColour::Violet, {255, 255}, {255, 255}},
    {GaugeColour::Yellow, {23, 107}, {23, 107}},
}};

std::uint32_t PackIdentifier(ItemPack pack);
ColourPair ArrowPair(GaugeColour colour);
ColourPair MeterPair(GaugeColour colour);

// Pack first, then the ARROW block, then the METER block; 0 to 7 writes. Cannot fail.
PatchPlan BuildPatchPlan(const PatchSelection& selection);

}  // namespace trovix
