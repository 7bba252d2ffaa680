#pragma once
// What each of the window's fonts must fit: every caption a control of that font can show, in the
// control's rectangle as laid out. And the choice of a face and size that fits them all, over
// any way of measuring. Portable: the measuring itself is the Windows side's (FontSet).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "control_table.h"

namespace trovix {

struct CaptionPlace {
    ControlId Id;
    ControlKind Kind;
    std::wstring_view Caption;
    TwipsRect Place;
};

// Every caption shown in `role`'s font, each with its control: the labels, buttons, options,
// boxes and the frame, and the description label once for each pack's description.
std::vector<CaptionPlace> CaptionsInFont(FontRole role);

struct FontPick {
    std::size_t Face;  // index into the faces tried
    int Height;        // character height in pixels
};

// Tries each face in order, each from `fullHeight` down to `minHeight`, and gives the first face
// and height at which `fits` holds: the preferred face whenever it fits at any size, as large as
// it fits. When nothing fits, the first face at `minHeight`. `faceCount` must be at least 1.
FontPick PickFont(std::size_t faceCount, int fullHeight, int minHeight,
                  const std::function<bool(std::size_t face, int height)>& fits);

}  // namespace trovix
