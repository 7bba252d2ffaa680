#include "patch_writer.h"

#include "target_file.h"

namespace trovix {

PatchResult ApplyPatchPlan(const NativePath& path, const PatchPlan& plan, OpenPolicy policy) {
    if (path.empty()) return PatchFailure{PatchStep::Validate, FailureReason::EmptyPath, 0, 0};
    auto opened = detail::OpenTargetFile(path, policy);
    if (!opened.File)
        return PatchFailure{PatchStep::Open, opened.Error.Reason, 0, opened.Error.SystemCode};
    auto& file = *opened.File;
    const std::uint64_t originalLength = opened.Length;

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const std::uint32_t v = plan[i].Value;
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                       static_cast<std::uint8_t>(v >> 16),
                                       static_cast<std::uint8_t>(v >> 24)};
        if (const auto error = file.WriteAt(plan[i].Offset, bytes)) {
            // Earlier writes may have grown the file (or this one partly): give back the length
            // it had, so a failed save never leaves a half-grown file behind. The write's own
            // failure is what the caller hears about; a failed close after it adds nothing.
            PatchFailure failure{PatchStep::Write, error->Reason, i, error->SystemCode};
            const auto length = file.Length();
            if (!length || *length != originalLength)
                failure.LengthRestored = !file.Truncate(originalLength).has_value();
            (void)file.Close();
            return failure;
        }
    }
    if (const auto error = file.Close())
        return PatchFailure{PatchStep::Close, error->Reason, 0, error->SystemCode};
    return {};
}

}  // namespace trovix
