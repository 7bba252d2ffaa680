#pragma once
// The ways the user's file is opened, for suites that hold them against each other: the save by
// rule (into an existing file only, the check and the writes through one open), the save of what
// a look saw, the load's look with its check that the file could be saved now, and the look of
// show.

#include <filesystem>
#include <optional>
#include <variant>

#include "file_recogniser.h"
#include "file_steps.h"

namespace trovix::testing_support {

// How an operation refused the file.
struct Refusal {
    std::optional<PatchStep> Step;  // none for the load's check and the recogniser, which have no steps
    FileError Error;
    bool LengthRestored = true;
};

struct OpenOperation {
    const char* Name;
    std::optional<Refusal> (*Run)(const std::filesystem::path& path);
};

inline std::optional<Refusal> RefusalOf(const StepResult& result) {
    if (!result.Failure) return std::nullopt;
    return Refusal{result.Failure->Step, result.Failure->Error, result.Failure->LengthRestored};
}

inline const PatchPlan& OpenOperationPlan() {
    static const PatchPlan plan = BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal});
    return plan;
}

inline constexpr OpenOperation Save{
    "Save", [](const std::filesystem::path& path) {
        return RefusalOf(SaveByRule(path.native(), {.Force = true}, OpenOperationPlan()));
    }};
// A file the look cannot read is refused by the look, which names the save's steps too.
inline constexpr OpenOperation SeenSave{
    "SeenSave", [](const std::filesystem::path& path) {
        const StepResult looked = LookAtFile(path.native());
        if (!looked.Findings) return RefusalOf(looked);
        return RefusalOf(SaveSeenFile(path.native(), *looked.Findings, OpenOperationPlan()));
    }};
// The load's check and the look have no steps of their own to hold against the save's.
inline constexpr OpenOperation Check{"Check", [](const std::filesystem::path& path) -> std::optional<Refusal> {
                                         const auto checked = LookAtFile(path.native(), LookProbe::Writable);
                                         if (checked.Failure) return Refusal{std::nullopt, checked.Failure->Error};
                                         return std::nullopt;
                                     }};
inline constexpr OpenOperation Recognise{"Recognise", [](const std::filesystem::path& path) -> std::optional<Refusal> {
                                             const auto looked = LookAtFile(path.native());
                                             if (looked.Failure) return Refusal{std::nullopt, looked.Failure->Error};
                                             return std::nullopt;
                                         }};

// The operations that open the file for writing.
inline constexpr OpenOperation WritingOperations[] = {Save, SeenSave, Check};
// Every operation that meets the user's path.
inline constexpr OpenOperation OpenOperations[] = {Save, SeenSave, Check, Recognise};

}  // namespace trovix::testing_support
