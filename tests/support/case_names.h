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

// "None" for a choice left out.
template <typename Choice>
std::string CaseName(const std::optional<Choice>& choice) {
    return choice ? CaseName(*choice) : std::string("None");
}

}  // namespace trovix::testing_support
