#pragma once
// Text from the command line or the file system, made safe to print: a name may hold terminal
// control sequences or bytes that are no UTF-8, and an argument may be of any length.

#include <string>
#include <string_view>

namespace trovix::cli {

// `text` with every control character (C0, DEL, C1), every invisible format character (the
// bidirectional controls U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069, the zero-width
// ones and the like) and every byte that is not part of valid UTF-8 written as \xNN, byte by
// byte, so that a name can never drive the terminal nor read other than it is.
std::string Shown(std::string_view text);

// Shown(text) in single quotes, as messages name a file: "'qb_e.pab.wpc'".
std::string Quoted(std::string_view text);

// Shown(text), cut after its first few dozen characters for an argument too long to repeat,
// e.g. "aaaa... (100000 bytes)".
std::string Excerpt(std::string_view text);

}  // namespace trovix::cli
