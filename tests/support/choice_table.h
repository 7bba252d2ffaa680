#pragma once
// The choices' table (choice_bytes.table) for the C++ tests: each area's offset, and each choice's
// command-line name and bytes, as the format's tables give them for the game's file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "catalogue.h"

namespace trovix::testing_support {

#define AREA(area, offset) inline constexpr std::uint64_t area##Offset = offset;
#define PACK(choice, name, hex)
#define ARROW(choice, name, hex)
#define METER(choice, name, hex)
#include "choice_bytes.table"
#undef AREA
#undef PACK
#undef ARROW
#undef METER

template <typename Choice>
struct ChoiceRow {
    Choice Value;
    std::string_view Name;  // on the command line
    std::string_view Hex;   // the bytes it leaves in its area
};

#define AREA(area, offset)
#define ARROW(choice, name, hex)
#define METER(choice, name, hex)
#define PACK(choice, name, hex) {ItemPack::choice, #name, #hex},
inline constexpr ChoiceRow<ItemPack> PackRows[] = {
#include "choice_bytes.table"
};
#undef PACK
#define PACK(choice, name, hex)
#undef ARROW
#define ARROW(choice, name, hex) {GaugeColour::choice, #name, #hex},
inline constexpr ChoiceRow<GaugeColour> ArrowRows[] = {
#include "choice_bytes.table"
};
#undef ARROW
#define ARROW(choice, name, hex)
#undef METER
#define METER(choice, name, hex) {GaugeColour::choice, #name, #hex},
inline constexpr ChoiceRow<GaugeColour> MeterRows[] = {
#include "choice_bytes.table"
};
#undef AREA
#undef PACK
#undef ARROW
#undef METER

template <typename Choice, std::size_t N>
constexpr const ChoiceRow<Choice>& RowOf(const ChoiceRow<Choice> (&rows)[N], Choice value) {
    for (const auto& row : rows)
        if (row.Value == value) return row;
    throw std::invalid_argument("a choice the table does not list");
}

// The row's bytes; N must be their count.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> BytesOf(std::string_view hex) {
    if (hex.size() != 2 * N) throw std::invalid_argument("a row of another length");
    const auto digit = [](char c) { return static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10); };
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<std::uint8_t>(digit(hex[2 * i]) << 4 | digit(hex[2 * i + 1]));
    return bytes;
}

}  // namespace trovix::testing_support
