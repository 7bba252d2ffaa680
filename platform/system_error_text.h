#pragma once
// The system's own description of a Windows error code, as the window and trovix-cli show it.

#include <cstdint>
#include <string>

namespace trovix {

// FormatMessageW's text for a GetLastError code, without the trailing line break; empty when
// the system has none.
std::wstring SystemErrorText(std::uint32_t code);

}  // namespace trovix
