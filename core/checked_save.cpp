#include "checked_save.h"

#include "target_file.h"

namespace trovix {
namespace detail {

// The checked save over the files `open` gives (CheckAndApplyPatchPlan passes OpenTargetFile).
CheckedSaveResult CheckAndApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path,
                                             const PatchPlan& plan, const SaveDecision& decide) {
    if (path.empty()) return {PatchFailure{PatchStep::Validate, FailureReason::EmptyPath, 0, 0}, std::nullopt};
    auto opened = open(path, OpenPolicy::ExistingOnly);
    if (!opened.File) {
        PatchFailure failure{PatchStep::Open, opened.Error.Reason, 0, opened.Error.SystemCode};
        failure.Kind = opened.Error.Kind;
        failure.NotOwner = opened.Error.NotOwner;
        return {failure, std::nullopt};
    }
    std::array<std::vector<std::uint8_t>, FileAreas.size()> bytes;
    for (std::size_t i = 0; i < FileAreas.size(); ++i) {
        const AreaPlace& area = FileAreas[i];
        if (area.Offset >= opened.Length) continue;  // the file ends before the area
        bytes[i].resize(static_cast<std::size_t>(std::min<std::uint64_t>(area.Length, opened.Length - area.Offset)));
        const auto read = opened.File->ReadAt(area.Offset, bytes[i]);
        if (const auto* error = std::get_if<FileError>(&read)) {
            PatchFailure failure{PatchStep::Read, error->Reason, 0, error->SystemCode};
            failure.OriginalLength = opened.Length;
            // Nothing was written: whatever the close says changes nothing of the file.
            (void)opened.File->Close();
            return {failure, std::nullopt};
        }
        bytes[i].resize(std::get<std::size_t>(read));
    }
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
