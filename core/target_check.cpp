#include "target_check.h"

#include "target_file.h"

namespace trovix {

PatchResult CheckTargetFile(const NativePath& path) {
    if (path.empty()) return PatchFailure{PatchStep::Validate, FailureReason::EmptyPath, 0, 0};
    auto opened = detail::OpenTargetFile(path, OpenPolicy::ExistingOnly);
    if (!opened.File) return PatchFailure{PatchStep::Open, opened.Error.Reason, 0, opened.Error.SystemCode};
    if (const auto error = opened.File->Close())
        return PatchFailure{PatchStep::Close, error->Reason, 0, error->SystemCode};
    return {};
}

}  // namespace trovix
