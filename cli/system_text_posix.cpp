#include "system_error_text.h"
#include "system_text.h"

namespace trovix::cli {

// File names are bytes here; they pass through as given.
NativePath PathFromArgument(const std::string& argument) { return argument; }

std::string TextOfPath(const NativePath& path) { return path; }

std::string SystemMessage(std::uint32_t code) { return SystemErrorText(code); }

}  // namespace trovix::cli
