#pragma once
// The file functions core and the window reach files by, each taking any path (a long one gets
// the "\\?\" prefix, see long_path_win32.h).

#include <windows.h>

#include <optional>
#include <string>

#include "owned_handle_win32.h"

namespace trovix {

// CreateFileW of an existing file or folder (OPEN_EXISTING) with the access, sharing and flags
// given; holds nothing when the open fails (GetLastError says why).
OwnedHandle OpenExisting(const std::wstring& path, DWORD access, DWORD share, DWORD flags);

// The file or folder opened for its attributes alone, shared with everyone (a folder too).
OwnedHandle OpenForAttributes(const std::wstring& path);

// GetFileAttributesW; none when the path names nothing that can be asked.
std::optional<DWORD> FileAttributesOf(const std::wstring& path);

}  // namespace trovix
