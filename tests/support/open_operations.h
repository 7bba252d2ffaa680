#pragma once
// The ways the user's file is opened, for suites that hold them against each other: the save by
// rule (into an existing file only, the check and the writes through one open), the save of what
// a look saw, the load's look with its probe that the file could be saved now, and the look of
// show.

#include <filesystem>
#include <optional>
#include <variant>

#include "file_recogniser.h"
#include "file_steps.h"

namespace trovix::testing_support {

// How an operation was denied the file.
struct Denial {
    std::optional<StepStage> Step;  // none for the load's check and the recogniser, which have no steps
    FileError Error;
    bool LengthRestored = true;
};

struct OpenOperation {
    const char* Name;
    std::optional<Denial> (*Run)(const std::filesystem::path& path);
};

inline std::optional<Denial> DenialOf(const StepResult& result) {
    if (!result.Failure) return std::nullopt;
    return Denial{result.Failure->Step, result.Failure->Error, result.Failure->LengthRestored};
}

inline const SavePlan& OpenOperationPlan() {
    static const SavePlan plan = BuildSavePlan({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal});
    return plan;
}

inline constexpr OpenOperation Save{
    "Save", [](const std::filesystem::path& path) {
        return DenialOf(SaveByRule(path.native(), {.Force = true}, OpenOperationPlan()));
    }};
// A file the look cannot read is denied at the look, which names the save's steps too.
inline constexpr OpenOperation SeenSave{
    "SeenSave", [](const std::filesystem::path& path) {
        const StepResult looked = LookAtFile(path.native());
        if (!looked.Findings) return DenialOf(looked);
        return DenialOf(SaveSeenFile(path.native(), *looked.Findings, OpenOperationPlan()));
    }};
// The look with the writability probe and the plain look have no steps of their own to hold against the save's.
inline constexpr OpenOperation ProbingLook{"ProbingLook",
                                           [](const std::filesystem::path& path) -> std::optional<Denial> {
                                               const auto probed = LookAtFile(path.native(), LookProbe::Writable);
                                               if (probed.Failure) return Denial{std::nullopt, probed.Failure->Error};
                                               return std::nullopt;
                                           }};
inline constexpr OpenOperation Recognise{"Recognise", [](const std::filesystem::path& path) -> std::optional<Denial> {
                                             const auto looked = LookAtFile(path.native());
                                             if (looked.Failure) return Denial{std::nullopt, looked.Failure->Error};
                                             return std::nullopt;
                                         }};

// The operations that open the file for writing.
inline constexpr OpenOperation WritingOperations[] = {Save, SeenSave, ProbingLook};
// Every operation that meets the user's path.
inline constexpr OpenOperation OpenOperations[] = {Save, SeenSave, ProbingLook, Recognise};

}  // namespace trovix::testing_support
