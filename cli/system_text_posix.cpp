#include <unistd.h>

#include <climits>

#include "system_error_text.h"
#include "system_text.h"

namespace trovix::cli {

// File names are bytes here; they pass through as given.
NativePath PathFromArgument(const std::string& argument) { return argument; }

std::string TextOfPath(const NativePath& path) { return path; }

std::string FullPathOf(const std::string& argument) {
    if (!argument.empty() && argument[0] == '/') return argument;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return argument;
    const std::string base = folder;
    return base + (base == "/" ? "" : "/") + argument;
}

std::string SystemMessage(std::uint32_t code) { return SystemErrorText(code); }

}  // namespace trovix::cli
