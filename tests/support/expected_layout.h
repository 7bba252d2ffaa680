#pragma once
// What a patched file must hold, written from the format's byte tables (independently of the
// plan's writes), so the writer's result can be checked byte for byte.

#include <array>
#include <cstdint>
#include <optional>

#include "patch_plan.h"
#include "test_files.h"

namespace trovix::testing_support {

inline constexpr std::uint64_t PackOffset = 2613932;
inline constexpr std::uint64_t ArrowOffset = 1397588;
inline constexpr std::uint64_t MeterOffset = 1397540;
inline constexpr std::uint64_t FullLength = 2613936;  // one past the pack identifier

inline std::array<std::uint8_t, 4> PackBytes(ItemPack pack) {
    switch (pack) {
    case ItemPack::NormalItems: return {0x0E, 0x9C, 0x8D, 0x86};
    case ItemPack::ModPak1: return {0xBC, 0x13, 0xC9, 0x3C};
    case ItemPack::ZooPak2: return {0x9E, 0xF4, 0x8C, 0x62};
    case ItemPack::QuarnPak3: return {0xBA, 0x27, 0xDC, 0xE5};
    case ItemPack::HeadPak4: return {0xFB, 0x8C, 0x6A, 0xF5};
    }
    throw std::invalid_argument("pack");
}

inline std::array<std::uint8_t, 8> BlockBytes(GaugeColour colour, bool arrow) {
    switch (colour) {
    case GaugeColour::Normal:
        return arrow ? std::array<std::uint8_t, 8>{0x3C, 0, 0, 0, 0x80, 0, 0, 0}
                     : std::array<std::uint8_t, 8>{0x08, 0, 0, 0, 0x80, 0, 0, 0};
    case GaugeColour::Violet: return {0xFF, 0xFF, 0, 0, 0x80, 0, 0, 0};
    case GaugeColour::Yellow: return {0x17, 0x6B, 0, 0, 0x80, 0, 0, 0};
    }
    throw std::invalid_argument("colour");
}

template <std::size_t N>
void Overlay(Bytes& file, std::uint64_t offset, const std::array<std::uint8_t, N>& bytes) {
    if (file.size() < offset + N) file.resize(offset + N, 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// What `file` becomes after a successful save of `selection`: the chosen areas replaced, the
// file grown with zero bytes where an area lies beyond its end, every other byte kept.
inline Bytes ExpectedAfterSave(Bytes file, const PatchSelection& selection) {
    if (selection.Pack) Overlay(file, PackOffset, PackBytes(*selection.Pack));
    if (selection.ArrowColour) Overlay(file, ArrowOffset, BlockBytes(*selection.ArrowColour, true));
    if (selection.MeterColour) Overlay(file, MeterOffset, BlockBytes(*selection.MeterColour, false));
    return file;
}

// The game's file as a test stands it in: `length` bytes of `fill`, with the values of `choices`
// in its areas; by default the normal values, as the game ships them.
inline Bytes GameFile(std::size_t length = FullLength, std::uint8_t fill = 0xAA,
                      const PatchSelection& choices = {ItemPack::NormalItems, GaugeColour::Normal,
                                                       GaugeColour::Normal}) {
    return ExpectedAfterSave(Bytes(length, fill), choices);
}

}  // namespace trovix::testing_support
