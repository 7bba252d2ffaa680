#pragma once
// The files of a drop on the window (WM_DROPFILES), read through the shell's library, which is
// loaded on the first drop and not at start-up.

#include <windows.h>
// HDROP only: the functions come from the library loaded on the first drop.
#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace trovix {

struct DroppedFiles {
    bool Read;                // false: the library could not be loaded, see ErrorCode
    std::size_t Count;        // how many files were dropped
    std::wstring First;       // the first one's full path
    std::uint32_t ErrorCode;  // GetLastError() when the library or a function in it is missing
};

// Reads how many files `drop` holds and the first one's path, then releases the drop.
DroppedFiles ReadDroppedFiles(HDROP drop, const std::wstring& library);

}  // namespace trovix
