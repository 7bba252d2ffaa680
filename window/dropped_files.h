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

// The system library that reads drops, looked up in the system folder only.
inline constexpr wchar_t DropLibrary[] = L"shell32.dll";

struct DroppedFiles {
    bool Read;  // false: the library could not be loaded, see SystemCode
    std::size_t Count;
    std::wstring First;        // the first one's full path
    std::uint32_t SystemCode;  // GetLastError() when the library or a function in it is missing
};

// Reads how many files `drop` holds and the first one's path, then releases the drop.
DroppedFiles ReadDroppedFiles(HDROP drop);

}  // namespace trovix
