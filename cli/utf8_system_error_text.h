#pragma once
// The system's description of an error code in UTF-8, as trovix-cli prints it.

#include <cstdint>
#include <string>

namespace trovix::cli {

// SystemErrorText for an error code from a save's writes or the output (errno natively,
// GetLastError() on Windows, where the code follows in brackets), in UTF-8 and without a final
// full stop.
std::string Utf8SystemErrorText(std::uint32_t code);

}  // namespace trovix::cli
