#pragma once
// OLE colours: either an RGB value (0x00BBGGRR, as a COLORREF) or 0x80000000 plus the index of a
// Windows system colour, which follows the user's colour scheme.

#include <cstdint>

namespace trovix {

using OleColour = std::uint32_t;

inline constexpr OleColour OleSystemColourFlag = 0x80000000u;

constexpr bool IsSystemColour(OleColour colour) { return (colour & OleSystemColourFlag) != 0; }

// The colours the window uses.
inline constexpr OleColour MenuTextColour = 0x80000007u;
inline constexpr OleColour WindowTextColour = 0x80000008u;
inline constexpr OleColour ButtonTextColour = 0x80000012u;
inline constexpr OleColour HighlightTextColour = 0x8000000Eu;
inline constexpr OleColour RedColour = 0x000000FFu;
inline constexpr OleColour GreenColour = 0x0000FF00u;

}  // namespace trovix
