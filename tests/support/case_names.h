#pragma once
// Names for parameterised cases, made from the choices' command-line names in the test's table
// (choice_table.h): "zoo" -> "Zoo".

#include <optional>
#include <string>
#include <string_view>

#include "choice_table.h"

namespace trovix::testing_support {

inline std::string Capitalised(std::string_view name) {
    std::string text(name);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

inline std::string CaseName(ItemPack pack) { return Capitalised(RowOf(PackRows, pack).Name); }
inline std::string CaseName(GaugeColour colour) { return Capitalised(RowOf(ArrowRows, colour).Name); }

// "None" for a setting left out.
template <typename Setting>
std::string CaseName(const std::optional<Setting>& setting) {
    return setting ? CaseName(*setting) : std::string("None");
}

}  // namespace trovix::testing_support
