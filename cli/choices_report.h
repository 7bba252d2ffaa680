#pragma once
// `trovix-cli choices`: every value apply can write, one row per pack and one per colour of each
// gauge (ARROW and METER have captions and bytes of their own), with its command-line name, its
// caption in the window and the bytes a save leaves in its area, as the file holds them.

#include <string>

namespace trovix::cli {

// A table for people, ending in a newline.
std::string ChoicesTable();

// The same rows as one JSON document (format version 2, see json_report.h), ending in a newline.
std::string ChoicesJson();

}  // namespace trovix::cli
