#include "target_check.h"

#include "range_reader.h"

namespace trovix {

TargetCheckResult CheckTargetFile(const NativePath& path, const TargetDecision& decide) {
    if (path.empty()) return {FileError{FailureReason::EmptyPath}, std::nullopt};
    auto opened = detail::OpenTargetFile(path, detail::OpenMode::Look);
    if (!opened.File) return {opened.Error, std::nullopt};
    const auto read = detail::ReadRangesThrough(*opened.File, opened.Length, AreaRanges());
    if (const auto* error = std::get_if<FileError>(&read)) return {*error, std::nullopt};
    TargetCheckResult result{std::nullopt, RecogniseAreas(opened.Length, std::get<0>(read), opened.Identity)};
    if (!decide(*result.Findings)) {
        result.Declined = true;
        return result;
    }
    result.Failure = opened.File->CheckWritable();
    // Nothing was written: whatever the close says changes nothing of the file.
    (void)opened.File->Close();
    return result;
}

}  // namespace trovix
