#pragma once
// Core's steps with a file as the tests take them, on std::filesystem paths: a look, and a save
// that writes whatever the file holds (the rule of --force), for the tests of the writes alone.

#include <filesystem>
#include <variant>

#include "file_steps.h"

namespace trovix::testing_support {

// The findings of a look at the file, or why it could not be read.
inline std::variant<FileFindings, FileError> LookAt(const std::filesystem::path& path) {
    const StepResult looked = LookAtFile(path.native());
    if (looked.Succeeded()) return *looked.Findings;
    return looked.Failure->Error;
}

// The save of the CLI told to write whatever the check finds: the plan's writes through one open.
inline StepResult ForcedSave(const std::filesystem::path& path, const SavePlan& plan) {
    return SaveByRule(path.native(), {.Force = true}, plan);
}

}  // namespace trovix::testing_support
