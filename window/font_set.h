#pragma once
// The three fonts of the window's controls, made for one DPI. Each is the face and size the table
// asks for when the machine has the face and every caption in it fits its control; otherwise the
// first face of a fixed list the machine has, at the largest size at which every caption fits,
// measured with the machine's own fonts.

#include <windows.h>

#include "control_table.h"
#include "gdi_handles.h"

namespace trovix {

class FontSet {
public:
    FontSet() = default;
    explicit FontSet(UINT dpi);

    HFONT For(FontRole role) const;

private:
    UniqueFont default_;
    UniqueFont heading_;
    UniqueFont description_;
};

}  // namespace trovix
