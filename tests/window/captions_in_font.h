#pragma once
// The captions a font must fit (EveryCaptionInFont) as a list, for the tests to look at.

#include <vector>

#include "caption_fit.h"

namespace trovix::testing_support {

inline std::vector<CaptionPlace> CaptionsInFont(FontRole role) {
    std::vector<CaptionPlace> captions;
    EveryCaptionInFont(role, [&](const CaptionPlace& caption) {
        captions.push_back(caption);
        return true;
    });
    return captions;
}

}  // namespace trovix::testing_support
