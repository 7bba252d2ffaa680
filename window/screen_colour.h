#pragma once
// An OLE colour as the screen shows it now.

#include <windows.h>

#include "ole_colour.h"

namespace trovix {

// Resolved at the moment of use, so a colour-scheme change shows at the next paint.
inline COLORREF ResolveOleColour(OleColour colour) {
    if (IsSystemColour(colour)) return GetSysColor(static_cast<int>(colour & 0xFFu));
    return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

}  // namespace trovix
