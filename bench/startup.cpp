// Start-up: from nothing loaded to the first drawn frame of the logo scene, and to the menu's
// first frame that takes input, leaving out the logo's fixed 2.5 s, with 100 stored replays and 50
// custom levels in the data folder. Each figure should stay under 300 ms on one core
// (taskset -c 0 build/release/bench_startup).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "editor/CustomLevelsManager.h"
#include "localization/Sl.h"
#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/Replay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "replay/ReplayManager.h"

namespace {

using namespace rt;

struct DataFolderWithReplays {
    std::string folder;
    DataFolderWithReplays() {
        folder = (std::filesystem::temp_directory_path() / "rt-bench-startup-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        DataFolder::Override(folder);
        Prefs::Open(folder + "/prefs.sqlite");
        Audio::SetPreferredOutput(AudioOutput::Silent);
        Window::OpenHeadless(1520, 720);
        for (int i = 0; i < 100; ++i) {
            DismountData d;
            d.DollName = "Simple";
            d.LevelName = "Simple Stairs";
            d.Score = i;
            ReplayManager::SaveReplay("Run " + std::to_string(i), Replay{}, &d);
        }
        for (int i = 0; i < 50; ++i) {
            CustomLevel level;
            level.Name = "Level " + std::to_string(i);
            CustomLevelsManager::SaveLevel(level);
        }
    }
    ~DataFolderWithReplays() {
        Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// What a fresh process has: no state, no loaded templates or pictures.
void Cold() {
    App::ResetForTests();
    Sl::Reset();
    Resources::UnloadAll();
    Sprite::UnloadAll();
    UserData::Load();
}

// A scene's load and its first frame, drawn (headless frames are drawn on request; a window draws
// every frame).
void LoadAndDraw(Engine& engine, const char* scene) {
    engine.LoadSceneNow(scene);
    engine.Tick(1.0f / 60);
    Renderer::Get().DrawFrame();
}

void FirstFrame(benchmark::State& state) {
    DataFolderWithReplays data;
    for (auto _ : state) {
        state.PauseTiming();
        Cold();
        state.ResumeTiming();
        Engine engine;
        LoadAndDraw(engine, "First");
        if (Renderer::Get().LastStats().cameras == 0) state.SkipWithError("nothing was drawn");
    }
}
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first scene's work after the logo, the menu's load and its first frame.
void MenuReady(benchmark::State& state) {
    DataFolderWithReplays data;
    for (auto _ : state) {
        state.PauseTiming();
        Cold();
        state.ResumeTiming();
        Engine engine;
        LoadAndDraw(engine, "First");
        App::Init();
        ReplayManager::LoadReplaysData();
        CustomLevelsManager::ReadIntoApp();
        LoadAndDraw(engine, "Menu");
    }
    if (App::ReplaysData().size() != 100 || App::CustomLevels().size() != 50)
        state.SkipWithError("the stored lists were not read");
}
BENCHMARK(MenuReady)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    rt::Log::SetPrintLevel(rt::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
