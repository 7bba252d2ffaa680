#pragma once
// The bytes a test's file must hold: the game's file as a test stands it in, and what a save makes
// of it, from the format's byte tables (choice_table.h) rather than the plan's writes, so a save's
// result can be checked byte for byte.

#include <array>
#include <cstdint>
#include <optional>

#include "choice_table.h"
#include "save_plan.h"
#include "test_files.h"

namespace trovix::testing_support {

inline constexpr std::uint64_t FullLength = PackOffset + 4;  // one past the pack identifier

// A selection other than the shipped values in all three groups.
inline const SaveSelection ZooVioletYellow{ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow};

inline std::array<std::uint8_t, 4> PackBytes(ItemPack pack) { return BytesFromHex<4>(RowOf(PackRows, pack).Hex); }

inline std::array<std::uint8_t, 8> ColourBytes(GaugeColour colour, bool arrow) {
    return BytesFromHex<8>(RowOf(arrow ? ArrowRows : MeterRows, colour).Hex);
}

template <std::size_t N>
void Overlay(Bytes& file, std::uint64_t offset, const std::array<std::uint8_t, N>& bytes) {
    if (file.size() < offset + N) file.resize(offset + N, 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// What `file` becomes after a successful save of `selection`: the chosen areas replaced, the
// file grown with zero bytes where an area lies beyond its end, every other byte kept.
inline Bytes ExpectedAfterSave(Bytes file, const SaveSelection& selection) {
    if (selection.Pack) Overlay(file, PackOffset, PackBytes(*selection.Pack));
    if (selection.ArrowColour) Overlay(file, ArrowOffset, ColourBytes(*selection.ArrowColour, true));
    if (selection.MeterColour) Overlay(file, MeterOffset, ColourBytes(*selection.MeterColour, false));
    return file;
}

// The game's file as a test stands it in: `length` bytes of `fill`, with the settings of `selection`
// in its areas; by default the normal values, as the game ships them.
inline Bytes GameFile(std::size_t length = FullLength, std::uint8_t fill = 0xAA,
                      const SaveSelection& selection = {ItemPack::NormalItems, GaugeColour::Normal,
                                                        GaugeColour::Normal}) {
    return ExpectedAfterSave(Bytes(length, fill), selection);
}

}  // namespace trovix::testing_support
