// The level editor with 500 placed items: one frame (overlap checks, the selection frame, the grid,
// drawing on the headless path; target under 16 ms) and one save with its picture (under 200 ms).
// The items spread over a long course (200 x 40 units), or crowd 80 x 40 units so that most of
// them overlap and show their markers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "editor/LevelEditor.h"
#include "editor/LevelItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt {
namespace {

constexpr int ITEMS = 500;

struct EditorBench {
    std::string folder;
    std::unique_ptr<Engine> engine;
    LevelEditor* editor = nullptr;

    bool Open(float width) {
        Log::SetPrintLevel(LogLevel::Error);
        if (!Window::OpenHeadless(1520, 720)) return false;
        Input::SetScreenSize(1520, 720);
        folder = (std::filesystem::temp_directory_path() / ("rt-editor-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        DataFolder::Override(folder);
        Prefs::Open(folder + "/prefs.sqlite");
        App::CustomLevel() = std::make_shared<CustomLevel>("Bench");
        engine = std::make_unique<Engine>();
        if (!engine->LoadSceneNow("LevelEditor")) return false;
        engine->RunFrames(2);
        editor = LevelEditor::Instance;
        if (!editor) return false;
        const char* names[] = {"Block", "Saw", "Small Ramp", "Fan", "Ball", "Ground", "TNT", "Bounce Pad"};
        RandomGenerator rnd(5);
        for (int i = 0; i < ITEMS; ++i) {
            LevelItem* item = editor->AddLevelItem(names[i % 8]);
            const Vector3 s = item->GetTransform().LocalScale();
            item->SetItem(item->CurrentSpeed(), {rnd.Range(-width / 2, width / 2), rnd.Range(-20.0f, 20.0f), 0},
                          {0, 0, rnd.Range(0.0f, 90.0f)}, s);
        }
        // One of them selected, so the frame and its handles are drawn too.
        editor->SelectLevelItem(*editor->LevelItems()[ITEMS / 2]);
        engine->RunFrames(3);
        return true;
    }
    ~EditorBench() {
        engine.reset();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_EditorFrame(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Open(static_cast<float>(state.range(0)))) {
        state.SkipWithError("no editor scene");
        return;
    }
    Renderer& renderer = Renderer::Get();
    renderer.DrawFrame();
    for (auto _ : state) {
        bench.engine->Tick(1.0f / 60);
        renderer.DrawFrame();
    }
    state.counters["items"] = static_cast<double>(bench.editor->LevelItems().size());
    state.counters["quads"] = renderer.LastStats().quads;
}
BENCHMARK(BM_EditorFrame)->Arg(200)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_EditorSaveWithPicture(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Open(200)) {
        state.SkipWithError("no editor scene");
        return;
    }
    for (auto _ : state) bench.editor->OnSaveLevelClicked();
}
BENCHMARK(BM_EditorSaveWithPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
