#include <cstring>

#include "system_text.h"

namespace trovix::cli {

// File names are bytes here; they pass through as given.
NativePath PathFromArgument(const std::string& argument) { return argument; }

std::string SystemMessage(std::uint32_t code) { return std::strerror(static_cast<int>(code)); }

}  // namespace trovix::cli
