// Cost of one frame of the engine loop with 10,000 objects, each with a per-frame and a per-step
// component (target: under 2 ms per frame on one core).
#include <benchmark/benchmark.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rt {
namespace {

class Spinner final : public Component {
    RT_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

class Stepper final : public Component {
    RT_COMPONENT(Stepper)
public:
    float y = 0;
    void FixedUpdate() override { y -= 0.01f; }
};

void BM_FrameLoop10k(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    Engine engine;
    engine.NewEmptyScene("Bench");
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Spinner>();
        go->AddComponent<Stepper>();
    }
    engine.Tick(0.02f);
    for (auto _ : state) {
        engine.Tick(0.02f);  // one frame with exactly one physics step
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameLoop10k)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
