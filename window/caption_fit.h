#pragma once
// What each of the window's fonts must fit: every caption a control of that font can show, in the
// control's rectangle as laid out. And the pick of a face and size that fits them all, over
// any way of measuring. Portable: the measuring itself is the Windows side's (FontSet).

#include <cstddef>
#include <string_view>

#include "control_table.h"

namespace trovix {

struct CaptionPlace {
    ControlId Id;
    ControlKind Kind;
    std::wstring_view Caption;
    TwipsRect Place;
};

// Whether `fits` holds for every caption shown in `role`'s font, each with its control: the
// labels, buttons, options, boxes and the frame, and the description label once for each pack's
// description. Stops at the first that does not fit.
template <typename Fits>
bool EveryCaptionInFont(FontRole role, Fits&& fits) {
    for (const ControlSpec& spec : ControlTable()) {
        if (spec.Font != role || spec.Kind == ControlKind::Line) continue;
        if (spec.Id == ControlId::PackDescription) {
            // The description label shows the selected pack's description.
            for (const PackChoice& pack : PackChoices)
                if (!fits(CaptionPlace{spec.Id, spec.Kind, pack.Description, spec.Place})) return false;
        } else if (!fits(CaptionPlace{spec.Id, spec.Kind, CaptionOf(spec), spec.Place})) {
            return false;
        }
    }
    return true;
}

struct FontPick {
    std::size_t Face;  // index into the faces tried
    int Height;        // character height in pixels
};

// Tries each face in order, each from `fullHeight` down to `minHeight`, and gives the first face
// and height at which `fits(face, height)` holds: the preferred face whenever it fits at any size,
// as large as it fits. `hasFace(face)` says whether there is a face of that index (asked in
// order, so faces can be looked for only when they are needed); there must be one of index 0.
// When nothing fits, the first face at `minHeight`.
template <typename HasFace, typename Fits>
FontPick PickFont(HasFace&& hasFace, int fullHeight, int minHeight, Fits&& fits) {
    for (std::size_t face = 0; hasFace(face); ++face) {
        for (int height = fullHeight; height >= minHeight; --height) {
            if (fits(face, height)) return {face, height};
        }
    }
    return {0, minHeight};
}

}  // namespace trovix
