#pragma once
// What the process is given by its environment: its variables, and full paths from its working
// folder. Shared by the VirtualStore lookup, the starting folder and the program's argument.

#include <string>

namespace trovix {

// The variable's value; empty when it is not set (or is empty).
std::wstring EnvironmentVariable(const wchar_t* name);

// `path` as a full path (a relative one taken from the working folder); `path` itself when the
// system cannot make it one.
std::wstring FullPath(const std::wstring& path);

}  // namespace trovix
