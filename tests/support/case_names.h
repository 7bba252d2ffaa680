#pragma once
// Names for parameterised cases, made from the choices' own command-line names: "zoo" -> "Zoo".

#include <optional>
#include <string>

#include "catalogue.h"

namespace trovix::testing_support {

inline std::string Capitalised(const char* name) {
    std::string text(name);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

inline std::string CaseName(ItemPack pack) { return Capitalised(Choice(pack).CliName); }
inline std::string CaseName(GaugeColour colour) { return Capitalised(Choice(colour).CliName); }

// "None" for a choice left out.
template <typename Choice>
std::string CaseName(const std::optional<Choice>& choice) {
    return choice ? CaseName(*choice) : std::string("None");
}

}  // namespace trovix::testing_support
