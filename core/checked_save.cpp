#include "checked_save.h"

#include "range_reader.h"

namespace trovix {
namespace detail {

// The checked save over the files `open` gives (CheckAndApplyPatchPlan passes OpenTargetFile).
CheckedSaveResult CheckAndApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path,
                                             const PatchPlan& plan, const SaveDecision& decide) {
    if (path.empty()) return {PatchFailure{PatchStep::Validate, 0, {FailureReason::EmptyPath}}, std::nullopt};
    auto opened = open(path, OpenMode::Save);
    if (!opened.File) return {PatchFailure{PatchStep::Open, 0, opened.Error}, std::nullopt};
    const auto read = ReadRangesThrough(*opened.File, opened.Length, AreaRanges());
    if (const auto* error = std::get_if<FileError>(&read)) {
        PatchFailure failure{PatchStep::Read, 0, *error};
        failure.OriginalLength = opened.Length;
        // Nothing was written: whatever the close says changes nothing of the file.
        (void)opened.File->Close();
        return {failure, std::nullopt};
    }
    const auto& bytes = std::get<0>(read);
    CheckedSaveResult result{{}, RecogniseAreas(opened.Length, bytes, opened.Identity)};
    if (!decide(*result.Findings)) {
        (void)opened.File->Close();
        result.Declined = true;
        return result;
    }
    result.Result = WritePlanThrough(opened, open, path, plan);
    return result;
}

}  // namespace detail

CheckedSaveResult CheckAndApplyPatchPlan(const NativePath& path, const PatchPlan& plan, const SaveDecision& decide) {
    return detail::CheckAndApplyPatchPlanWith(detail::OpenTargetFile, path, plan, decide);
}

}  // namespace trovix
