// The cost of one save (seven writes, two plans in turn so that each save writes) on a game-sized file and on a 1 GiB
// sparse file. The two figures should match: a save reads the three areas only, and copies nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_steps.h"

namespace {

namespace fs = std::filesystem;

const trovix::SavePlan StartupPlan =
    trovix::BuildSavePlan({trovix::ItemPack::NormalItems, trovix::GaugeColour::Normal, trovix::GaugeColour::Normal});
// A save of what the file holds already writes nothing: the runs alternate with another plan.
const trovix::SavePlan OtherPlan =
    trovix::BuildSavePlan({trovix::ItemPack::ZooPak2, trovix::GaugeColour::Violet, trovix::GaugeColour::Yellow});

fs::path MakeFile(std::uintmax_t length) {
    const auto path = fs::temp_directory_path() / ("trovix-bench-" + std::to_string(length) + ".wpc");
    { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
    fs::resize_file(path, length);  // sparse where the file system allows it
    return path;
}

void BM_SaveStartupPlan(benchmark::State& state) {
    const auto path = MakeFile(static_cast<std::uintmax_t>(state.range(0)));
    bool other = false;
    for (auto _ : state) {
        const auto saved = trovix::SaveByRule(path.native(), {.Force = true}, other ? OtherPlan : StartupPlan);
        if (saved.Outcome != trovix::StepOutcome::Done) {
            state.SkipWithError("the save failed");
            break;
        }
        other = !other;
    }
    state.counters["file_MiB"] = static_cast<double>(state.range(0)) / (1 << 20);
    fs::remove(path);
}

BENCHMARK(BM_SaveStartupPlan)->Arg(2'613'936 + 64)->Arg(std::int64_t{1} << 30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
