// Replays: the cost of sampling one element (a run samples about 40 at 15 Hz), a character's tumble
// with and without recording (target: recording under 5 % of a run's time), loading a 30 s replay
// into a playable clip (target: a replay scene ready in under 100 ms), and exporting frames at
// 1280 x 720 on one core (target: 3 x real time, 90 frames a second at 30 fps).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/video/VideoEncoder.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/Ground.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayElement2D.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayVideoExport.h"

namespace rt {
namespace {

constexpr int ELEMENTS = 40;          // a character, a vehicle and its wheels, props, hazards
constexpr int PASSES_30S = 30 * 15;   // 15 samples a second

// ELEMENTS sprites under a recording root, as the play scene has them.
ReplayManager& RecordedScene() {
    GameObject* root = GameObject::Create("Root");
    auto& manager = root->AddComponent<ReplayManager>();
    const auto sprite = Sprite::FromImage(Image(64, 64, Color::White()), "part");
    for (int i = 0; i < ELEMENTS; ++i) {
        GameObject* go = GameObject::Create("part" + std::to_string(i), root);
        go->GetTransform().SetLocalPosition({(i % 10) * 1.5f - 7, (i / 10) * 1.5f - 3, 0});
        auto& sr = go->AddComponent<SpriteRenderer>();
        sr.SetSprite(sprite);
        sr.SetColor({0.2f + 0.02f * i, 0.5f, 0.7f, 1});
        go->AddComponent<ReplayElement2D>();
    }
    return manager;
}

// Every element of the scene sampled as often as in a 30 s run.
void BM_RecordElementPass(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    Engine engine;
    engine.NewEmptyScene("Bench");
    ReplayManager& manager = RecordedScene();
    const auto elements = manager.GetGameObject().GetComponentsInChildren<BaseReplayElement>(true);
    for (auto _ : state) {
        manager.StartRecord(nullptr, 15, 0);  // the first pass runs here
        for (int pass = 1; pass < PASSES_30S; ++pass)
            for (BaseReplayElement* e : elements) e->AddKey(pass / 15.0f);
        benchmark::DoNotOptimize(manager.StopRecord());
    }
    state.SetItemsProcessed(state.iterations() * PASSES_30S * ELEMENTS);
}
BENCHMARK(BM_RecordElementPass)->Unit(benchmark::kMillisecond);

// Three seconds of a character tumbling down steps, recorded (1) or not (0): the difference is
// what recording costs a run.
void BM_DollTumble(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    const bool recording = state.range(0) != 0;
    Audio::SetPreferredOutput(AudioOutput::Loopback);  // screams and thuds mix in memory
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.NewEmptyScene("Bench");
        for (int i = 0; i < 8; ++i) {
            GameObject* step = GameObject::Create("ground");
            step->SetLayer(Layers::NameToLayer("Ground"));
            step->GetTransform().SetPosition({1.5f + i, -0.1f - 0.6f * i, 0});
            step->AddComponent<BoxCollider>().SetSize({1, 5, 4});
            step->AddComponent<Ground>();
        }
        GameObject* root = GameObject::Create("Root");
        auto& manager = root->AddComponent<ReplayManager>();
        Doll* doll = Instantiate(*Resources::Load("Dolls/Simple"), Vector3{0, 5, 0}, Quaternion::Identity(), root)
                         ->GetComponent<Doll>();
        for (const auto& [name, part] : doll->Parts()) part->GetGameObject().AddComponent<ReplayElement2D>();
        engine.RunFrames(2, Time::kFixedDeltaTime);
        state.ResumeTiming();
        if (recording) manager.StartRecord(nullptr, 15, 0);
        doll->StartSimulate(0.8f);
        engine.RunFrames(150, Time::kFixedDeltaTime);
        if (recording) benchmark::DoNotOptimize(manager.StopRecord());
    }
}
BENCHMARK(BM_DollTumble)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 30 s replay of the scene's curves and a few hundred events.
Replay ThirtySeconds() {
    Replay r;
    for (int e = 0; e < ELEMENTS; ++e)
        for (const char* p : {"localPosition.x", "localPosition.y", "localPosition.z", "localRotation.z",
                              "localRotation.w", "localScale.x", "localScale.y", "m_Color.r", "m_Color.g",
                              "m_Color.b", "m_Color.a"}) {
            ReplayCurve c{"part" + std::to_string(e), EngineComponentKind("Transform"), p, {}};
            for (int k = 0; k < PASSES_30S; ++k) c.Keys.push_back({k / 15.0f, static_cast<float>(e + k) * 0.01f});
            r.Curves.push_back(std::move(c));
        }
    for (int i = 0; i < 300; ++i) r.Events.push_back({i * 0.1f, "part" + std::to_string(i % ELEMENTS), "ShowDust", std::string("12.5_1;2;0")});
    return r;
}

// Reading the file and building the clip: what the replay scene does before its first frame.
void BM_LoadReplay30s(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    const std::string folder = (std::filesystem::temp_directory_path() / ("rt-bench-" + std::to_string(::getpid()))).string();
    DataFolder::Override(folder);
    ReplayManager::SaveReplay("Bench", ThirtySeconds(), nullptr);
    Engine engine;
    engine.NewEmptyScene("Bench");
    ReplayManager& manager = RecordedScene();
    for (auto _ : state) {
        auto loaded = ReplayManager::LoadReplay("Bench");
        manager.SetReplay(loaded.Value());
        manager.Play(true);
        engine.Tick(0);  // binds the curves and writes the first pose
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(ReplayManager::ReplayPath("Bench"))) / 1e6;
    std::filesystem::remove_all(folder);
    DataFolder::Reset();
}
BENCHMARK(BM_LoadReplay30s)->Unit(benchmark::kMillisecond);

// One exported frame of the play scene as it opens ("Simple Stairs", a character, its UI): a step
// of the engine, drawing 1280 x 720 and encoding it, on one thread.
void BM_ExportFrame720p(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    Audio::SetPreferredOutput(AudioOutput::Loopback);
    const std::string folder = (std::filesystem::temp_directory_path() / ("rt-bench-" + std::to_string(::getpid()))).string();
    DataFolder::Override(folder);
    Window::OpenHeadless(1280, 720);
    Engine engine;
    if (!engine.LoadSceneNow("Game")) {
        state.SkipWithError("no play scene");
        return;
    }
    engine.RunFrames(5, 1 / 30.0f);
    // A replay that runs for as long as it is measured, so the exporter keeps stepping.
    auto& manager = GameObject::Create("Replay")->AddComponent<ReplayManager>();
    auto replay = std::make_shared<Replay>();
    replay->Curves.push_back({"Nothing", EngineComponentKind("Transform"), "localPosition.x", {{0, 0}, {1000, 0}}});
    manager.SetReplay(replay);
    manager.Play(true);
    VideoSettings settings;
    settings.threads = 1;
    const std::string path = DataFolder::Path() + "/bench.mp4";
    ReplayVideoExport exporter(manager);
    exporter.Begin(path, settings);
    for (auto _ : state) exporter.Step();
    exporter.Finish();
    std::filesystem::remove_all(folder);
    DataFolder::Reset();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExportFrame720p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
