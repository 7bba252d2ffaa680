#pragma once
// The two ways the user's file is opened, for suites that hold them against each other: the save
// (into an existing file only) and the load's check.

#include <filesystem>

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
    {"Check", [](const std::filesystem::path& path) { return CheckTargetFile(path); }},
};

}  // namespace trovix::testing_support
