#pragma once
// The choices' table (choice_bytes.table) for the C++ tests: each area's offset, and each choice's
// command-line name and bytes, as the format's tables give them for the game's file. The rows
// are read at compile time from the same text the shell tests read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "catalogue.h"

namespace trovix::testing_support {

inline constexpr std::string_view ChoiceTableText =
#include "choice_bytes.table"
    ;

// One row of the table, KIND(first, second, third): AREA(name, offset) or
// PACK/ARROW/METER(enumerator, command-line name, hex bytes).
struct TableRow {
    std::string_view Kind;
    std::array<std::string_view, 3> Fields{};
};

// Calls each(row) for every row of the table, in its order; any other line is passed over.
template <typename Each>
constexpr void ForEachTableRow(Each&& each) {
    for (std::string_view rest = ChoiceTableText; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t open = line.find('(');
        if (open == 0 || open == std::string_view::npos || line.back() != ')') continue;
        TableRow row{.Kind = line.substr(0, open)};
        if (row.Kind.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos) continue;
        std::string_view fields = line.substr(open + 1, line.size() - open - 2);
        for (std::string_view& field : row.Fields) {
            const std::size_t comma = fields.find(", ");
            field = fields.substr(0, comma);
            fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 2);
        }
        each(row);
    }
}

constexpr std::size_t TableRowCount(std::string_view kind) {
    std::size_t count = 0;
    ForEachTableRow([&](const TableRow& row) { count += row.Kind == kind ? 1 : 0; });
    return count;
}

// The 0-based offset of the AREA row named `area`.
constexpr std::uint64_t TableAreaOffset(std::string_view area) {
    std::uint64_t offset = 0;
    bool found = false;
    ForEachTableRow([&](const TableRow& row) {
        if (row.Kind != "AREA" || row.Fields[0] != area) return;
        found = true;
        for (const char digit : row.Fields[1]) offset = offset * 10 + static_cast<std::uint64_t>(digit - '0');
    });
    if (!found) throw std::invalid_argument("an area the table does not list");
    return offset;
}

inline constexpr std::uint64_t PackOffset = TableAreaOffset("Pack");
inline constexpr std::uint64_t ArrowOffset = TableAreaOffset("Arrow");
inline constexpr std::uint64_t MeterOffset = TableAreaOffset("Meter");

template <typename Setting>
struct ChoiceRow {
    Setting Value{};
    std::string_view Name;  // on the command line
    std::string_view Hex;   // the bytes it leaves in its area
};

// A row as a failed check of it names it: by its command-line name.
template <typename Setting>
void PrintTo(const ChoiceRow<Setting>& row, std::ostream* os) {
    *os << row.Name;
}

// The enumerators by the names the table's rows give them.
template <typename Setting>
struct Enumerator {
    std::string_view Name;
    Setting Value;
};

inline constexpr Enumerator<ItemPack> PackEnumerators[] = {
    {"NormalItems", ItemPack::NormalItems}, {"ModPak1", ItemPack::ModPak1},   {"ZooPak2", ItemPack::ZooPak2},
    {"QuarnPak3", ItemPack::QuarnPak3},     {"HeadPak4", ItemPack::HeadPak4},
};
inline constexpr Enumerator<GaugeColour> ColourEnumerators[] = {
    {"Normal", GaugeColour::Normal}, {"Violet", GaugeColour::Violet}, {"Yellow", GaugeColour::Yellow}};

// The rows of one kind, in table order.
template <typename Setting, std::size_t N, std::size_t Names>
constexpr std::array<ChoiceRow<Setting>, N> TableRowsOf(std::string_view kind,
                                                        const Enumerator<Setting> (&enumerators)[Names]) {
    std::array<ChoiceRow<Setting>, N> rows{};
    std::size_t next = 0;
    ForEachTableRow([&](const TableRow& row) {
        if (row.Kind != kind) return;
        bool named = false;
        for (const Enumerator<Setting>& enumerator : enumerators) {
            if (enumerator.Name != row.Fields[0]) continue;
            rows[next++] = {.Value = enumerator.Value, .Name = row.Fields[1], .Hex = row.Fields[2]};
            named = true;
        }
        if (!named) throw std::invalid_argument("a row that names no enumerator");
    });
    return rows;
}

inline constexpr auto PackRows = TableRowsOf<ItemPack, TableRowCount("PACK")>("PACK", PackEnumerators);
inline constexpr auto ArrowRows = TableRowsOf<GaugeColour, TableRowCount("ARROW")>("ARROW", ColourEnumerators);
inline constexpr auto MeterRows = TableRowsOf<GaugeColour, TableRowCount("METER")>("METER", ColourEnumerators);

template <typename Setting, std::size_t N>
constexpr const ChoiceRow<Setting>& RowOf(const std::array<ChoiceRow<Setting>, N>& rows, Setting value) {
    for (const auto& row : rows)
        if (row.Value == value) return row;
    throw std::invalid_argument("a choice the table does not list");
}

// A row's hex text as bytes; N must be their count.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> BytesFromHex(std::string_view hex) {
    if (hex.size() != 2 * N) throw std::invalid_argument("a row of another length");
    const auto digit = [](char c) { return static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10); };
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<std::uint8_t>(digit(hex[2 * i]) << 4 | digit(hex[2 * i + 1]));
    return bytes;
}

}  // namespace trovix::testing_support
