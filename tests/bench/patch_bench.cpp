// The cost of one save (the start-up plan: seven writes) on a game-sized file and on a 1 GiB
// sparse file. The two figures should match: a save neither reads nor copies the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "patch_writer.h"

namespace {

namespace fs = std::filesystem;

const trovix::PatchPlan StartupPlan =
    trovix::BuildPatchPlan({trovix::ItemPack::NormalItems, trovix::GaugeColour::Normal, trovix::GaugeColour::Normal});

fs::path MakeFile(std::uintmax_t length) {
    const auto path = fs::temp_directory_path() / ("trovix-bench-" + std::to_string(length) + ".wpc");
    { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
    fs::resize_file(path, length);  // sparse where the file system allows it
    return path;
}

void BM_SaveStartupPlan(benchmark::State& state) {
    const auto path = MakeFile(static_cast<std::uintmax_t>(state.range(0)));
    for (auto _ : state) {
        if (!trovix::ApplyPatchPlan(path, StartupPlan)) {
            state.SkipWithError("ApplyPatchPlan failed");
            break;
        }
    }
    state.counters["file_MiB"] = static_cast<double>(state.range(0)) / (1 << 20);
    fs::remove(path);
}

BENCHMARK(BM_SaveStartupPlan)->Arg(2'613'936 + 64)->Arg(std::int64_t{1} << 30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
