#pragma once
// The three fonts of the window's controls, made for one DPI.

#include <windows.h>

#include "control_table.h"
#include "gdi_handles.h"

namespace trovix {

class FontSet {
public:
    FontSet() = default;  // holds no fonts yet
    explicit FontSet(UINT dpi);

    HFONT For(FontRole role) const;

private:
    UniqueFont default_;
    UniqueFont terminatorTwo_;
    UniqueFont msSansSerif_;
};

}  // namespace trovix
