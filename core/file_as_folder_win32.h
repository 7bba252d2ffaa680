#pragma once
// Windows answers a path that goes on past a file ("file.wpc\x") as if a folder were missing;
// this tells the two apart, for the reader and the writer alike.

#include <windows.h>

#include "patch_writer.h"

namespace trovix::detail {

// True when the nearest existing part of the path before its last name is a file, not a folder.
inline bool PartOfPathIsFile(const NativePath& path) {
    for (std::size_t end = path.find_last_of(L"\\/"); end != NativePath::npos && end > 0;
         end = path.find_last_of(L"\\/", end - 1)) {
        const NativePath part = path.substr(0, end);
        const DWORD attributes = GetFileAttributesW(part.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

}  // namespace trovix::detail
