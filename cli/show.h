#pragma once
// `show`: which pack and which ARROW and METER colours the three areas of a file hold.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"

namespace trovix::cli {

struct AreaView {
    AreaPlace Place;
    std::vector<std::uint8_t> Bytes;  // fewer than the area's length when the file ends inside it
    std::optional<const char*> Name;  // the choice whose bytes these are, if any
};

// The three areas in plan order (pack, ARROW, METER), with no bytes yet.
std::vector<AreaView> TargetAreas();

// Fills in Name from the bytes: the choice whose plan leaves exactly these bytes in the area.
void Recognise(AreaView& view);

// One line per area, e.g. "pack:   zoo      (offset 2613932: 9E F4 8C 62)".
std::string FormatAreas(const std::vector<AreaView>& areas, std::uint64_t fileLength);

// "9E F4 8C 62"
std::string HexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace trovix::cli
