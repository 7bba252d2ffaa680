#pragma once
// Whether the program runs under Wine rather than on Windows. Wine's ntdll exports
// wine_get_version, which Windows' never has; some advice is worded for the system a user has.

namespace trovix {

// Asked once and kept.
bool RunsUnderWine();

}  // namespace trovix
