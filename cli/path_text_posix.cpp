#include <unistd.h>

#include <climits>

#include "path_text.h"

namespace trovix::cli {

// File names are bytes here; they pass through as given.
NativePath PathFromArgument(const std::string& argument) { return argument; }

std::string TextOfPath(const NativePath& path) { return path; }

std::string FullPathText(const NativePath& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return path;
    const std::string base = folder;
    return base + (base == "/" ? "" : "/") + path;
}

}  // namespace trovix::cli
