#include "target_check.h"

namespace trovix {

PatchResult CheckTargetFile(const NativePath& path) {
    if (path.empty()) return PatchFailure{PatchStep::Validate, 0, {FailureReason::EmptyPath}};
    auto opened = detail::OpenTargetFile(path, detail::OpenMode::Save);
    if (!opened.File) return PatchFailure{PatchStep::Open, 0, opened.Error};
    if (const auto error = opened.File->Close()) return PatchFailure{PatchStep::Close, 0, *error};
    return {};
}

}  // namespace trovix
