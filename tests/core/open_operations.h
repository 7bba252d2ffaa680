#pragma once
// The ways the user's file is opened, for suites that hold them against each other: the save
// (into an existing file only), the checked save (the areas read through the save's own open,
// then written) and the load's check.

#include <filesystem>

#include "checked_save.h"
#include "patch_writer.h"
#include "target_check.h"

namespace trovix::testing_support {

struct OpenOperation {
    const char* Name;
    PatchResult (*Run)(const std::filesystem::path& path);
};

inline constexpr OpenOperation OpenOperations[] = {
    {"Save",
     [](const std::filesystem::path& path) {
         return ApplyPatchPlan(path, BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal}),
                               OpenPolicy::ExistingOnly);
     }},
    {"CheckedSave",
     [](const std::filesystem::path& path) {
         return CheckAndApplyPatchPlan(path.native(),
                                       BuildPatchPlan({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal}),
                                       [](const FileFindings&) { return true; })
             .Result;
     }},
    {"Check", [](const std::filesystem::path& path) { return CheckTargetFile(path); }},
};

}  // namespace trovix::testing_support
