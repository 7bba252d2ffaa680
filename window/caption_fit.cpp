#include "caption_fit.h"

namespace trovix {

std::vector<CaptionPlace> CaptionsInFont(FontRole role) {
    std::vector<CaptionPlace> captions;
    EveryCaptionInFont(role, [&](const CaptionPlace& caption) {
        captions.push_back(caption);
        return true;
    });
    return captions;
}

}  // namespace trovix
