#pragma once
// The ways the user's file is opened, for suites that hold them against each other: the save
// (into an existing file only), and the three kinds of visit: the checked save (the areas read
// through the save's own open, then written), the load's check (the areas read, then
// writability checked through that open) and the look (the areas read for show).

#include <filesystem>
#include <optional>
#include <variant>

#include "file_recogniser.h"
#include "file_visit.h"
#include "patch_writer.h"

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

inline std::optional<Refusal> RefusalOf(const VisitResult& result) {
    if (!result.Failure) return std::nullopt;
    return Refusal{result.Failure->Step, result.Failure->Error, result.Failure->LengthRestored};
}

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
        return RefusalOf(
            VisitFile(path.native(), {.Kind = VisitKind::Save, .Plan = OpenOperationPlan(), .Decide = {}}));
    }};
// The load's check and the look have no steps of their own to hold against the save's.
inline constexpr OpenOperation Check{
    "Check", [](const std::filesystem::path& path) -> std::optional<Refusal> {
        const auto checked = VisitFile(path.native(), {.Kind = VisitKind::CheckWritable, .Plan = {}, .Decide = {}});
        if (checked.Failure) return Refusal{std::nullopt, checked.Failure->Error};
        return std::nullopt;
    }};
inline constexpr OpenOperation Recognise{"Recognise", [](const std::filesystem::path& path) -> std::optional<Refusal> {
                                             const auto looked = VisitFile(path.native(), {});
                                             if (looked.Failure) return Refusal{std::nullopt, looked.Failure->Error};
                                             return std::nullopt;
                                         }};

// The operations that open the file for writing.
inline constexpr OpenOperation WritingOperations[] = {Save, CheckedSave, Check};
// Every operation that meets the user's path.
inline constexpr OpenOperation OpenOperations[] = {Save, CheckedSave, Check, Recognise};

}  // namespace trovix::testing_support
