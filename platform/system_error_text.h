#pragma once
// The system's own description of an error code, as the window and trovix-cli show it: one
// interface, one implementation per platform.

#include <cstdint>
#include <string>

namespace trovix {

// Text in the system's own form: UTF-16 on Windows, the C library's bytes elsewhere.
#ifdef _WIN32
using NativeText = std::wstring;
#else
using NativeText = std::string;
#endif

// The text for an error code (GetLastError() on Windows, errno elsewhere), without a trailing
// line break; empty when the system has none.
NativeText SystemErrorText(std::uint32_t code);

}  // namespace trovix
