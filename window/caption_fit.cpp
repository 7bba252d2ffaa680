#include "caption_fit.h"

namespace trovix {

std::vector<CaptionPlace> CaptionsInFont(FontRole role) {
    std::vector<CaptionPlace> captions;
    for (const ControlSpec& spec : ControlTable()) {
        if (spec.Font != role || spec.Kind == ControlKind::Line) continue;
        if (spec.Id == ControlId::PackDescription) {
            // The description label shows the selected pack's description.
            for (const PackChoice& pack : PackChoices)
                captions.push_back({spec.Id, spec.Kind, pack.Description, spec.Place});
            continue;
        }
        captions.push_back({spec.Id, spec.Kind, CaptionOf(spec), spec.Place});
    }
    return captions;
}

FontPick PickFont(std::size_t faceCount, int fullHeight, int minHeight,
                  const std::function<bool(std::size_t face, int height)>& fits) {
    for (std::size_t face = 0; face < faceCount; ++face) {
        for (int height = fullHeight; height >= minHeight; --height) {
            if (fits(face, height)) return {face, height};
        }
    }
    return {0, minHeight};
}

}  // namespace trovix
