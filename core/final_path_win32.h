#pragma once
// The final path of an open handle, for the file backend and the VirtualStore lookup.

#include <windows.h>

#include <string>

namespace trovix {

// GetFinalPathNameByHandleW with the DOS volume name, without "\\?\"; empty when the system
// cannot name the handle (a device, a pipe, a file system that keeps no names).
std::wstring FinalPathOfHandle(HANDLE handle);

}  // namespace trovix
