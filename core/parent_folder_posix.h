#pragma once
// The folder that holds a POSIX path, worked out on the string: std::filesystem::path's library
// code brings the C++ locale machinery into every static program that links it.

#include <string>

namespace trovix {

// "dir/qb_e.pab.wpc" -> "dir", "qb_e.pab.wpc" -> ".", "/qb_e.pab.wpc" -> "/", "a//b" -> "a",
// "dir/file/" -> "dir/file" (as std::filesystem::path::parent_path, with "." for none).
inline std::string ParentFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    std::size_t end = slash;
    while (end > 0 && path[end - 1] == '/') --end;
    return end == 0 ? "/" : path.substr(0, end);
}

}  // namespace trovix
