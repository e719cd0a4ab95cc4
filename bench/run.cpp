// A whole headless session of a level at full power in the real play scene, from the scene coming
// in to the end screen's payout: simulated seconds per wall second (sim_per_wall). Run it on one
// core (taskset -c 0 build/release/bench_run) for the figure that counts. The data folder goes to
// memory where it can, so the preference store's flushes measure no disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "gameplay/HeadlessRun.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace {

using namespace rt;

void FullRun(benchmark::State& state, const char* level) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string folder = (base / "rt-bench-run-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    DataFolder::Override(folder);
    Prefs::Open(folder + "/prefs.sqlite");
    Audio::SetPreferredOutput(AudioOutput::Loopback);
    App::Init();
    RunSetup setup;
    setup.level = level;
    setup.props.assign(PropSpotCount(setup.level), "");
    double simulated = 0;
    std::chrono::steady_clock::duration wall{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RunOutcome r = PlayOneRun(setup);
        wall += std::chrono::steady_clock::now() - start;
        if (r.status != RunOutcome::Status::Done) {
            state.SkipWithError("the run did not end");
            break;
        }
        simulated += r.sessionSeconds;
    }
    state.counters["sim_per_wall"] = simulated / std::chrono::duration<double>(wall).count();
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    Prefs::Close();
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(FullRun, SimpleStairs, "Simple Stairs")->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The busiest levels: three spawners of meteors; volleys of arrows and two turrets.
BENCHMARK_CAPTURE(FullRun, MeteorShower, "Meteor Shower")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(FullRun, ArrowsShower, "Arrows Shower")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    rt::Log::SetPrintLevel(rt::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
