#pragma once
// The ways the user's file is opened, for suites that hold them against each other: the save
// (into an existing file only), the checked save (the areas read through the save's own open,
// then written), the load's check (the areas read, then writability checked through that open)
// and the recogniser (the areas read for show).

#include <filesystem>
#include <optional>
#include <variant>

#include "checked_save.h"
#include "file_recogniser.h"
#include "patch_writer.h"
#include "target_check.h"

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

inline std::optional<Refusal> RefusalOf(const PatchResult& result) {
    if (result.Succeeded()) return std::nullopt;
    return Refusal{result.Failure()->Step, result.Failure()->Error, result.Failure()->LengthRestored};
}

inline const PatchPlan& OpenOperationPlan() {
    static const PatchPlan plan = BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal});
    return plan;
}

inline constexpr OpenOperation Save{
    "Save", [](const std::filesystem::path& path) { return RefusalOf(ApplyPatchPlan(path, OpenOperationPlan())); }};
inline constexpr OpenOperation CheckedSave{
    "CheckedSave", [](const std::filesystem::path& path) {
        return RefusalOf(CheckAndApplyPatchPlan(path.native(), OpenOperationPlan(), [](const FileFindings&) {
                             return true;
                         }).Result);
    }};
inline constexpr OpenOperation Check{"Check", [](const std::filesystem::path& path) -> std::optional<Refusal> {
                                         const auto checked =
                                             CheckTargetFile(path.native(), [](const FileFindings&) { return true; });
                                         if (checked.Failure) return Refusal{std::nullopt, *checked.Failure};
                                         return std::nullopt;
                                     }};
inline constexpr OpenOperation Recognise{"Recognise", [](const std::filesystem::path& path) -> std::optional<Refusal> {
                                             const auto found = RecogniseFile(path);
                                             if (const auto* error = std::get_if<FileError>(&found))
                                                 return Refusal{std::nullopt, *error};
                                             return std::nullopt;
                                         }};

// The operations that open the file for writing.
inline constexpr OpenOperation WritingOperations[] = {Save, CheckedSave, Check};
// Every operation that meets the user's path.
inline constexpr OpenOperation OpenOperations[] = {Save, CheckedSave, Check, Recognise};

}  // namespace trovix::testing_support
