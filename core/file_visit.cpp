#include "file_visit.h"

#include <array>

#include "range_reader.h"
#include "with_opener.h"

namespace trovix {

bool VisitResult::RefusedForWriting() const {
    if (!Failure || (Failure->Step != PatchStep::Open && Failure->Step != PatchStep::Writable)) return false;
    const FailureReason reason = Failure->Error.Reason;
    return reason == FailureReason::AccessDenied || reason == FailureReason::ReadOnly;
}

namespace detail {
namespace {

VisitResult FailedAt(PatchStep step, const FileError& error, std::uint64_t originalLength) {
    VisitResult result;
    result.Outcome = VisitOutcome::Failed;
    result.Failure = PatchFailure{.Step = step, .Error = error, .OriginalLength = originalLength};
    return result;
}

// Where the three areas are, in FileAreas order, as the ranges to read.
std::array<ByteRange, FileAreas.size()> AreaRanges() {
    std::array<ByteRange, FileAreas.size()> ranges{};
    for (std::size_t i = 0; i < FileAreas.size(); ++i)
        ranges[i] = {.Offset = FileAreas[i].Offset, .Length = FileAreas[i].Length};
    return ranges;
}

}  // namespace

VisitResult VisitFileWith(const TargetFileOpener& open, const NativePath& path, const FileVisit& visit) {
    // No file was chosen, and the system is not asked.
    if (path.empty()) return FailedAt(PatchStep::Path, {.Reason = FailureReason::EmptyPath}, 0);
    const bool save = visit.Kind == VisitKind::Save;
    auto opened = open(path, save ? OpenMode::Save : OpenMode::Look);
    if (!opened.File) return FailedAt(PatchStep::Open, opened.Error, 0);
    const NativePath finalPath = opened.File->FinalPath();
    const auto read = ReadRangesThrough(*opened.File, opened.Length, AreaRanges());
    if (const auto* error = std::get_if<FileError>(&read)) {
        // Nothing was written: whatever the close says changes nothing of the file.
        (void)opened.File->Close();
        VisitResult failed = FailedAt(PatchStep::Read, *error, opened.Length);
        failed.FinalPath = finalPath;
        return failed;
    }
    VisitResult result;
    result.Findings = RecogniseAreas(opened.Length, std::get<0>(read), opened.Identity);
    result.FinalPath = finalPath;
    if (visit.Decide && !visit.Decide(*result.Findings)) {
        (void)opened.File->Close();
        result.Outcome = VisitOutcome::Declined;
        return result;
    }
    std::optional<PatchFailure> failure;
    switch (visit.Kind) {
    case VisitKind::Look: (void)opened.File->Close(); break;
    case VisitKind::CheckWritable:
        if (const auto refused = opened.File->CheckWritable()) {
            failure = PatchFailure{.Step = PatchStep::Writable, .Error = *refused, .OriginalLength = opened.Length};
        }
        (void)opened.File->Close();
        break;
    case VisitKind::Save:
        if (const PatchResult written = WritePlanThrough(opened, open, path, visit.Plan); !written)
            failure = *written.Failure();
        break;
    }
    if (failure) {
        result.Outcome = VisitOutcome::Failed;
        result.Failure = failure;
    }
    return result;
}

}  // namespace detail

VisitResult VisitFile(const NativePath& path, const FileVisit& visit) {
    return detail::VisitFileWith(detail::OpenTargetFile, path, visit);
}

}  // namespace trovix
