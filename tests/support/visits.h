#pragma once
// Visits of a file as the tests make them: a look (what show reads), and a save through a
// decision, both through the one visit of core.

#include <filesystem>
#include <variant>

#include "file_visit.h"

namespace trovix::testing_support {

// The findings of a look at the file, or why it could not be read.
inline std::variant<FileFindings, FileError> LookAt(const std::filesystem::path& path) {
    const VisitResult looked = VisitFile(path.native(), {});
    if (looked.Succeeded()) return *looked.Findings;
    return looked.Failure->Error;
}

inline VisitResult SaveWithDecision(const std::filesystem::path& path, const PatchPlan& plan, VisitDecision decide) {
    return VisitFile(path.native(), {.Kind = VisitKind::Save, .Plan = plan, .Decide = std::move(decide)});
}

inline VisitResult CheckWritable(const std::filesystem::path& path, VisitDecision decide) {
    return VisitFile(path.native(), {.Kind = VisitKind::CheckWritable, .Plan = {}, .Decide = std::move(decide)});
}

}  // namespace trovix::testing_support
