// Cost of one physics step with the heaviest vehicle: the "Truck" template with "Simple" holding on
// in the truck's first pose, started at full power at the top of the test stairs and driven down
// them. The game's components are switched off, so "Layer" is the engine's physics layer alone
// (transform sync, joints and their drives and breaks, contacts). "RawBullet" steps a copy of the
// Bullet world the layer built, with Bullet alone. Reported per step (step_us), with what is left at
// the end: bodies awake, joints holding and a checksum of where the bodies are, the same on both
// sides when both ran the same scene. "Ratio" runs both in turn and reports layer over raw.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>

#include "../tests/platform/physics/PhysicsScenes.h"
#include "BulletWorldCopy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/Vehicle.h"

namespace {

using namespace rt;
using namespace rt::bench;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
// The templates stand on y = 5; the test stairs' landing is at y = 0.
const Vector3 kToStairs{0, -5, 0};

struct Outcome {
    int awake = 0;
    int joints = 0;  // still holding
    double checksum = 0;  // sum of the moving bodies' centres, x and y
};

Outcome Measure(const btDynamicsWorld& world) {
    Outcome out;
    out.joints = world.getNumConstraints();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* b = btRigidBody::upcast(objects[i]);
        if (!b || b->getInvMass() == 0) continue;
        out.awake += b->getActivationState() != ISLAND_SLEEPING;
        out.checksum += b->getCenterOfMassPosition().x() + b->getCenterOfMassPosition().y();
    }
    return out;
}

bool Kept(const Component* c) {
    return dynamic_cast<const Transform*>(c) || dynamic_cast<const Rigidbody*>(c) || dynamic_cast<const Collider*>(c) ||
           dynamic_cast<const Joint*>(c);
}

// The truck with its rider on the stairs, started; only bodies, colliders and joints left working,
// every one of them built.
std::unique_ptr<Engine> BuildLayerScene() {
    auto engine = std::make_unique<Engine>();
    engine->NewEmptyScene("Bench");
    test::BuildStairs();
    Random::InitState(1);
    auto* vehicle = Instantiate(*Resources::Load("Vehicles/Truck"))->GetComponent<Vehicle>();
    auto* doll = Instantiate(*Resources::Load("Dolls/Simple"))->GetComponent<Doll>();
    doll->SetPose(*vehicle->Poses().at(0));
    for (GameObject* root : {&vehicle->GetGameObject(), &doll->GetGameObject()}) {
        Transform& t = root->GetTransform();
        t.SetPosition(t.Position() + kToStairs);
    }
    engine->Tick(kDt);  // everything starts, still held still
    doll->SetHoldersBreakForce(doll->HoldersBreakForce() + vehicle->AddDollHoldersBreakForce());
    doll->StartSimulate(1);
    vehicle->StartSimulate(1, false);
    for (auto& root : engine->ActiveScene().Roots())
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (!Kept(c)) Destroy(c);
    PhysicsWorld::Get()->GetImpl().Flush();  // builds the grips and the started bodies
    FreshBroadphase(PhysicsWorld::Get()->GetImpl().World());
    return engine;
}

// The layer's scene, stepped by the layer.
class LayerRun {
public:
    void Step() { _physics.OnPhysicsStep(kDt); }
    const btDynamicsWorld& World() { return _physics.GetImpl().World(); }

private:
    std::unique_ptr<Engine> _engine = BuildLayerScene();
    PhysicsWorld& _physics = *PhysicsWorld::Get();
};

// A copy of the layer's scene, stepped by Bullet alone; the layer is gone before it steps.
class RawBulletRun {
public:
    void Step() { _copy->Step(kDt); }
    const btDynamicsWorld& World() { return _copy->World(); }

private:
    static std::unique_ptr<BulletWorldCopy> Copy() {
        auto engine = BuildLayerScene();
        return std::make_unique<BulletWorldCopy>(PhysicsWorld::Get()->GetImpl().World());
    }
    std::unique_ptr<BulletWorldCopy> _copy = Copy();
    AveragedContacts _averaged;
};

// One run from the start: the time its steps took, and what was left at the end.
template <class Run>
Clock::duration TimedRun(benchmark::State& state, Outcome& end) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int s = 0; s < kSteps; ++s) run->Step();
    const Clock::duration took = Clock::now() - start;
    state.PauseTiming();
    end = Measure(run->World());
    run.reset();
    state.ResumeTiming();
    return took;
}

double PerStepUs(Clock::duration d, int64_t runs) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(runs * kSteps);
}

template <class Run>
void Steps(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    int64_t runs = 0;
    Clock::duration stepping{};
    Outcome end;
    for (auto _ : state) {
        stepping += TimedRun<Run>(state, end);
        ++runs;
    }
    state.counters["step_us"] = PerStepUs(stepping, runs);
    state.counters["awake"] = end.awake;
    state.counters["joints"] = end.joints;
    state.counters["checksum"] = end.checksum;
}

void BM_PhysicsTruckLayerStep(benchmark::State& state) { Steps<LayerRun>(state); }
void BM_PhysicsTruckRawBulletStep(benchmark::State& state) { Steps<RawBulletRun>(state); }

// Both in turn, so a busy machine slows both alike; `same` is 1 when both ended alike.
void BM_PhysicsTruckRatio(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    int64_t runs = 0;
    Clock::duration layer{}, raw{};
    Outcome a, b;
    for (auto _ : state) {
        layer += TimedRun<LayerRun>(state, a);
        raw += TimedRun<RawBulletRun>(state, b);
        ++runs;
    }
    state.counters["layer_us"] = PerStepUs(layer, runs);
    state.counters["raw_us"] = PerStepUs(raw, runs);
    state.counters["ratio"] = PerStepUs(layer, runs) / PerStepUs(raw, runs);
    state.counters["same"] = a.awake == b.awake && a.joints == b.joints && a.checksum == b.checksum;
}

}  // namespace

BENCHMARK(BM_PhysicsTruckLayerStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsTruckRawBulletStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsTruckRatio)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
