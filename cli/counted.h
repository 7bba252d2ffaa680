#pragma once
// A count with its noun in the number it takes: "1 byte", "7 writes".

#include <cstdint>
#include <string>

#include "number_text.h"

namespace trovix::cli {

inline std::string Counted(std::uint64_t n, const char* one, const char* many) {
    return DecimalText(n) + " " + (n == 1 ? one : many);
}

}  // namespace trovix::cli
