// Cost of the ragdoll's game layer: one frame (one physics step) of a character tumbling down the
// test stairs with everything on (doll, parts, ground detectors, dust and blood, sounds), against
// the same scene with the game's components taken off, so only the bodies and joints are stepped.
// Reported per step: game_us, physics_us and game_share, the game layer's part of the step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "audio/TimeScaleDependedAudio.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/DontGoThroughThings.h"
#include "ragdoll/Ground.h"

namespace {

using namespace rt;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 250;  // launch to the bottom of the stairs: 5 s of tumbling
constexpr float kDt = Time::kFixedDeltaTime;
const Vector3 kLaunch{22, 16, 0};

// The test ground with "Simple" in its first pose, launched; bare: without game components.
std::unique_ptr<Engine> Build(bool bare) {
    auto engine = std::make_unique<Engine>();
    engine->LoadSceneNow("DollTest");
    Random::InitState(3);
    Doll* doll = Instantiate(*Resources::Load<Doll>("Dolls/Simple"));
    doll->SetUseSlowMo(false);
    doll->SetPose(*Resources::LoadAll("Poses/NoVehicle/")[0]->GetComponent<DollPose>());
    doll->ArrowEnd()->GetGameObject().SetActive(false);
    engine->Tick(kDt);
    std::vector<Rigidbody*> bodies;
    for (const auto& [name, part] : doll->Parts()) bodies.push_back(part->Body());
    if (bare) {
        for (auto& root : engine->ActiveScene().Roots()) {
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (dynamic_cast<Doll*>(c) || dynamic_cast<GroundDedector*>(c) || dynamic_cast<DontGoThroughThings*>(c) ||
                    dynamic_cast<TimeScaleDependedAudio*>(c) || dynamic_cast<Ground*>(c) || dynamic_cast<ParticlesManager*>(c))
                    Destroy(c);
        }
        engine->Tick(kDt);
        for (Rigidbody* rb : bodies) rb->SetIsKinematic(false);
    } else {
        doll->StartSimulate(0);
    }
    for (Rigidbody* rb : bodies) rb->AddForce(kLaunch, ForceMode::VelocityChange);
    return engine;
}

double StepUs(benchmark::State& state, bool bare, int& awake) {
    state.PauseTiming();
    auto engine = Build(bare);
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int s = 0; s < kSteps; ++s) engine->Tick(kDt);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kSteps;
    state.PauseTiming();
    awake = 0;
    for (auto& root : engine->ActiveScene().Roots())
        for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) awake += !rb->IsSleeping();
    engine.reset();
    state.ResumeTiming();
    return us;
}

void BM_RagdollGameLayerShare(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    double game = 0, bare = 0;
    int n = 0, awakeGame = 0, awakeBare = 0;
    for (auto _ : state) {
        game += StepUs(state, false, awakeGame);
        bare += StepUs(state, true, awakeBare);
        ++n;
    }
    state.counters["game_us"] = game / n;
    state.counters["physics_us"] = bare / n;
    state.counters["game_share"] = (game - bare) / game;
    state.counters["awake_game"] = awakeGame;
    state.counters["awake_bare"] = awakeBare;
}

}  // namespace

BENCHMARK(BM_RagdollGameLayerShare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
