#pragma once
// The face and size each of the window's fonts asks for. FontSet makes them, or stand-ins where
// the machine lacks the face or a caption would not fit; scripts/bench's least program with the
// same controls makes them as asked. Portable: nothing here needs Windows.

#include "control_table.h"

namespace trovix {

struct FontRequest {
    const wchar_t* Face;
    int Centipoints;
    bool Bold;
    unsigned char Charset;  // a LOGFONT character set
};

inline constexpr unsigned char AnsiCharset = 0;          // ANSI_CHARSET: Western
inline constexpr unsigned char DefaultCharset = 1;       // DEFAULT_CHARSET: the system's
inline constexpr unsigned char EastEuropeCharset = 238;  // EASTEUROPE_CHARSET: Central European

// A small dialog font with the Polish letters, and the faces the headings and the description ask for.
constexpr FontRequest RequestedFont(FontRole role) {
    switch (role) {
    case FontRole::Heading: return {L"Terminator Two", 975, true, AnsiCharset};
    case FontRole::Description: return {L"MS Sans Serif", 975, false, EastEuropeCharset};
    case FontRole::Default: break;
    }
    return {L"Tahoma", 800, false, DefaultCharset};
}

}  // namespace trovix
