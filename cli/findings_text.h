#pragma once
// The recogniser's findings in trovix-cli's words: one wording of what an area holds, for
// `show`'s listing, the dry run and the areas that made `apply` refuse a file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_error.h"
#include "file_recogniser.h"
#include "save_plan.h"

namespace trovix::cli {

// What every message says of a file that fails the check, after its quoted name.
inline constexpr char NotTheGameFile[] = " does not look like THAW's qb_e.pab.wpc";

// The name of the area a write of a plan falls in ("pack"); empty for none.
const char* AreaNameOf(const PlannedWrite& write);

// The command-line name of what the area holds ("zoo", "violet"), or "unknown".
const char* SettingName(const AreaFinding& area);

// What the area holds, e.g. "zoo (offset 2613932: 9E F4 8C 62)", "too short (the file has 16
// bytes and ends before offset 2613932)" or "too short (offset 1397540: only 5 of 8 bytes: ...)";
// the name padded to `nameWidth` characters.
std::string AreaHolding(const AreaFinding& area, std::uint64_t fileLength, std::size_t nameWidth = 0);

// "pack:   " for AreaHolding's line: the area's name and a colon, padded to 8 characters.
std::string AreaLabel(const AreaFinding& area);

// One line per area, e.g. "pack:   zoo      (offset 2613932: 9E F4 8C 62)".
std::string FormatAreas(const FileFindings& findings);

// One indented line for each area that holds no known setting, e.g. "  pack: unknown (offset
// 2613932: AA AA AA AA)". Empty when the file is recognised.
std::string FormatUnrecognised(const FileFindings& findings);

}  // namespace trovix::cli
