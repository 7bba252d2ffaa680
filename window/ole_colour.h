#pragma once
// OLE colours: either an RGB value (0x00BBGGRR, as a COLORREF) or 0x80000000 plus the index of a
// Windows system colour, which follows the user's colour scheme.

#include <windows.h>

#include <cstdint>

namespace trovix {

using OleColour = std::uint32_t;

inline constexpr OleColour OleSystemColourFlag = 0x80000000u;

constexpr bool IsSystemColour(OleColour colour) { return (colour & OleSystemColourFlag) != 0; }

// Resolved at the moment of use, so a colour-scheme change shows at the next paint.
inline COLORREF ResolveOleColour(OleColour colour) {
    if (IsSystemColour(colour)) return GetSysColor(static_cast<int>(colour & 0xFFu));
    return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

}  // namespace trovix
