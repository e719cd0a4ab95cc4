// Cost of one physics step: a ragdoll tumbling down stairs, a 10-part vehicle driving into 200
// falling boxes on static ground. "Layer" steps it through the engine's physics layer (transform
// sync, joints, contact callbacks); "RawBullet" builds the same scene with Bullet alone and only
// steps it. Reported per step (step_us).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tests/platform/physics/PhysicsScenes.h"
#include "BulletWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace rt;
using namespace rt::test;

// At 0.02 s a step, one iteration simulates 6 seconds.
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr int kBoxes = 200;
const Vector2 kRagdollAt{0.4f, 0.6f};
const Vector2 kVehicleAt{10, -2.4f};
const Vector2 kBoxesAt{18, -1.9f};
const Vector3 kShove{7, 2, 0};

using Clock = std::chrono::steady_clock;

// Per step, and how many bodies are still awake at the end: the same count on both sides shows
// both ran the same scene.
void Report(benchmark::State& state, Clock::duration stepping, int64_t steps, int awake) {
    // Time and steps are sums over all iterations, so this is a mean, while the awake count comes
    // from the last iteration alone.
    state.counters["step_us"] = std::chrono::duration<double, std::micro>(stepping).count() / static_cast<double>(steps);
    state.counters["awake"] = awake;
}

// The order matters: the spin caps are lifted before the first tick, and the shove comes after it,
// when the bodies exist. The raw benchmark follows the same sequence of build, one step, shove.
void BuildLayerScene(Engine& engine) {
    engine.NewEmptyScene("Bench");
    BuildStairs();
    GameObject* doll = BuildRagdoll(kRagdollAt);
    BuildVehicle(kVehicleAt);
    int i = 0;
    for (Vector2 p : BoxField(kBoxesAt, kBoxes, 20)) BuildBox("box" + std::to_string(i++), p, {0.4f, 0.4f}, 1);
    // Uncapped spin, as raw Bullet has it, so both run the same scene.
    for (auto& root : engine.ActiveScene().Roots())
        for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) rb->SetMaxAngularVelocity(1e9f);
    engine.Tick(kDt);  // builds everything
    doll->FindChild("spine1")->GetComponent<Rigidbody>()->AddForce(kShove, ForceMode::VelocityChange);
}

// Each iteration builds a new scene, as a run leaves its bodies moved. The step cost is taken with
// a separate clock around the inner loop, so neither building nor the pausing of the benchmark's
// timer enters it. With wholeFrame the engine's full tick is measured, otherwise the physics step
// alone.
void Layer(benchmark::State& state, bool wholeFrame) {
    Log::SetPrintLevel(LogLevel::Warning);
    int64_t steps = 0;
    Clock::duration stepping{};
    int awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        BuildLayerScene(*engine);
        // Belongs to the engine made just above, so it must not be used after the reset below.
        PhysicsWorld& world = *PhysicsWorld::Get();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int s = 0; s < kSteps; ++s) {
            if (wholeFrame) engine->Tick(kDt);
            else world.OnPhysicsStep(kDt);
        }
        stepping += Clock::now() - start;
        state.PauseTiming();
        steps += kSteps;
        awake = 0;
        for (auto& root : engine->ActiveScene().Roots())
            for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) awake += !rb->IsSleeping();
        // Torn down while the timer is paused; left to the end of the scope, it would be counted.
        engine.reset();
        state.ResumeTiming();
    }
    Report(state, stepping, steps, awake);
}

void BM_PhysicsLayerStep(benchmark::State& state) { Layer(state, false); }
void BM_PhysicsLayerFrame(benchmark::State& state) { Layer(state, true); }

// --- the same scene with Bullet alone ---

class RawScene {
public:
    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Frictions averaged, as the layer does.
        _savedFriction = gCalculateCombinedFrictionCallback;
        gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getFriction() + b->getFriction()) * btScalar(0.5);
        };
        world.getSolverInfo().m_restitutionVelocityThreshold = 1.0f;
        // Added in the order the layer adds them: bodies, then static ground.
        std::vector<btRigidBody*> parts;
        for (const PartSpec& p : RagdollParts()) {
            // Bullet's capsule height leaves out the round ends, so both radii come off: a part
            // 0.5 high with radius 0.1 gets 0.3. Direction 0 lies along x, others stand along y.
            btCollisionShape* s = Keep(p.direction == 0 ? static_cast<btCollisionShape*>(new btCapsuleShapeX(p.radius, p.height - 2 * p.radius))
                                                        : new btCapsuleShape(p.radius, p.height - 2 * p.radius));
            parts.push_back(AddBody(s, p.centre + kRagdollAt, p.mass, kDoll));
        }
        // Joints wait until all the bodies exist, since a parent is looked up by name among them.
        // Bodies and table rows share their index.
        for (size_t i = 0; i < RagdollParts().size(); ++i) {
            const PartSpec& p = RagdollParts()[i];
            if (!p.parent) continue;
            auto* c = Hinge(*Named(RagdollParts(), parts, p.parent), *parts[i], p.anchor + kRagdollAt);
            // The sign of the angle is turned, so the two ends swap to keep lower below upper: a
            // range of -20 to 45 degrees becomes -45 to 20. On x and y the lower limit lies above
            // the upper, which Bullet takes as free.
            c->setAngularLowerLimit(btVector3(1, 1, -p.maxAngle * kDeg2Rad));
            c->setAngularUpperLimit(btVector3(-1, -1, -p.minAngle * kDeg2Rad));
            c->enableSpring(5, true);
            // The last argument lets Bullet weaken a value that is too strong for the step length;
            // it is allowed for the damping but not for the stiffness.
            c->setStiffness(5, p.spring, false);
            c->setDamping(5, kRagdollDamper, true);
            // Bodies start unrotated and both hinge frames are too, so 0 is the pose they are
            // built in.
            c->setEquilibriumPoint(5, 0);
        }
        std::vector<btRigidBody*> vparts;
        for (const VehiclePartSpec& p : VehicleParts()) {
            // A height of 0 marks a round part, with the radius in size.x.
            btCollisionShape* s = p.size.y == 0 ? Keep(new btSphereShape(p.size.x)) : BoxShape({p.size.x, p.size.y, 0.5f});
            vparts.push_back(AddBody(s, p.centre + kVehicleAt, p.mass, kVehicle));
        }
        for (size_t i = 0; i < VehicleParts().size(); ++i) {
            const VehiclePartSpec& p = VehicleParts()[i];
            if (!p.parent) continue;
            auto* c = Hinge(*Named(VehicleParts(), vparts, p.parent), *vparts[i], p.anchor + kVehicleAt);
            if (p.joint == VehiclePartSpec::Fixed) {
                // Equal limits of 0 lock the turn about z, and Hinge has locked x and y of the
                // anchor, so the part is rigidly held.
                c->setAngularLowerLimit(btVector3(1, 1, 0));
                c->setAngularUpperLimit(btVector3(-1, -1, 0));
            } else if (p.joint == VehiclePartSpec::Motor) {
                // The turn about z keeps the free limits set by Hinge, so the wheel can spin on
                // without end.
                c->enableMotor(5, true);
                c->setTargetVelocity(5, -kWheelSpeed * kDeg2Rad);
                c->setMaxMotorForce(5, kWheelTorque);
            } else {
                c->setAngularLowerLimit(btVector3(1, 1, -10 * kDeg2Rad));
                c->setAngularUpperLimit(btVector3(-1, -1, 10 * kDeg2Rad));
                c->enableSpring(5, true);
                c->setStiffness(5, 400, false);
                c->setDamping(5, 20, true);
            }
        }
        // One shape serves all the boxes, as they have the same size.
        btCollisionShape* box = BoxShape({0.4f, 0.4f, 1});
        for (Vector2 p : BoxField(kBoxesAt, kBoxes, 20)) AddBody(box, p, 1, kProps);
        for (const BoxSpec& b : Stairs()) AddBox(b.centre, {b.size.x, b.size.y, 4}, 0, kGround);
        _spine1 = Named(RagdollParts(), parts, "spine1");
    }
    ~RawScene() {
        // Constraints leave the world before the bodies they join, and both before the vectors
        // that own them are destroyed, because the Bullet world outlives those vectors.
        gCalculateCombinedFrictionCallback = _savedFriction;
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() { world.stepSimulation(kDt, 0); }
    // An impulse is mass times change of velocity, so dividing by the inverse mass gives kShove
    // whatever the mass: at mass 2 the impulse is (14, 4) and the velocity changes by (7, 2).
    void Shove() { _spine1->applyCentralImpulse(btVector3(kShove.x, kShove.y, 0) / _spine1->getInvMass()); }
    int Awake() const {
        int n = 0;
        // Static ground has inverse mass 0 and is left out; a body that is merely about to fall
        // asleep still counts as awake.
        for (const auto& b : bodies) n += b->getInvMass() > 0 && b->getActivationState() != ISLAND_SLEEPING;
        return n;
    }

private:
    static constexpr int kGround = 1, kDoll = 2, kVehicle = 4, kProps = 8;

    // The body made from the table row of that name.
    template <class Spec>
    static btRigidBody* Named(const std::vector<Spec>& specs, const std::vector<btRigidBody*>& bodies, const char* name) {
        // Callers use the result at once without a null test, so a name they ask for has to be in
        // the table.
        for (size_t i = 0; i < specs.size(); ++i)
            if (std::string(specs[i].name) == name) return bodies[i];
        return nullptr;
    }

    // Takes ownership; the shape lives until the scene goes.
    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    btCollisionShape* BoxShape(Vector3 size) {
        auto* s = new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f);
        // The margin is a quarter of the thinnest side, at most 0.04, so that it cannot swallow a
        // thin box: a side of 0.4 would give 0.1 and is cut to 0.04, a side of 0.1 gives 0.025.
        s->setMargin(std::min(0.04f, std::min({size.x, size.y, size.z}) * 0.25f));
        return Keep(s);
    }
    void AddBox(Vector2 centre, Vector3 size, float mass, int group) { AddBody(BoxShape(size), centre, mass, group); }
    btRigidBody* AddBody(btCollisionShape* shape, Vector2 at, float mass, int group) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a static body, which needs no inertia. For the rest, the value about z
        // fills all three axes; turning about x and y is blocked below anyway.
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
            inertia = btVector3(inertia.z(), inertia.z(), inertia.z());
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, 0));
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0) {
            // Keeps the scene flat: movement in x and y, turning about z.
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
            // Bullet multiplies the spin by (1 - damping) to the power dt each step. This value,
            // about 0.049, makes that factor 1 / (1 + 0.05 * dt), or 1 / 1.001 at 0.02 s.
            body->setDamping(0, 1 - std::pow(1 + 0.05f * kDt, -1 / kDt));
        }
        // The doll's parts pass through one another, as in the layer's collision matrix.
        const int mask = group == kDoll ? ~kDoll : (mass > 0 ? -1 : ~kGround);
        // Both masks have to agree for a pair, so leaving the doll's own bit out of its mask is
        // enough to part its limbs, and static ground does not pair with itself.
        world.addRigidBody(body.get(), group, mask);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    // Turns one world point into each body's local frame, so the two anchors coincide at the
    // start: for a centre at (2, 1) and an anchor at (2, 3), the local point is (0, 2). Rotation
    // is left free on all axes; callers narrow it afterwards.
    btGeneric6DofSpring2Constraint* Hinge(btRigidBody& a, btRigidBody& b, Vector2 anchor) {
        const btVector3 w(anchor.x, anchor.y, 0);
        const btTransform fa(btQuaternion::getIdentity(), a.getCenterOfMassTransform().inverse() * w);
        const btTransform fb(btQuaternion::getIdentity(), b.getCenterOfMassTransform().inverse() * w);
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_XYZ);
        // Equal limits hold the anchor in x and y, while a lower limit above the upper frees z,
        // where the bodies cannot move anyway.
        c->setLinearLowerLimit(btVector3(0, 0, 1));
        c->setLinearUpperLimit(btVector3(0, 0, -1));
        c->setAngularLowerLimit(btVector3(1, 1, 1));
        c->setAngularUpperLimit(btVector3(-1, -1, -1));
        // The flag turns off collisions between the two joined bodies, which may overlap at the
        // joint.
        world.addConstraint(c.get(), true);
        constraints.push_back(std::move(c));
        return constraints.back().get();
    }

    btRigidBody* _spine1 = nullptr;
    CalculateCombinedCallback _savedFriction = nullptr;
    bench::BulletWorld bullet;
    // Refers into the member above, so that one has to be declared first.
    btDiscreteDynamicsWorld& world = bullet.world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> constraints;
};

void BM_PhysicsRawBulletStep(benchmark::State& state) {
    int64_t steps = 0;
    Clock::duration stepping{};
    int awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RawScene>();
        scene->Step();  // as the layer's first, building step
        scene->Shove();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int s = 0; s < kSteps; ++s) scene->Step();
        stepping += Clock::now() - start;
        state.PauseTiming();
        steps += kSteps;
        awake = scene->Awake();
        // Destroyed while the timer is paused, which also puts the friction callback back before
        // the next scene saves it.
        scene.reset();
        state.ResumeTiming();
    }
    Report(state, stepping, steps, awake);
}

}  // namespace

// The time column covers an iteration of 300 steps; the cost of one step is in the step_us
// counter.
BENCHMARK(BM_PhysicsLayerStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsLayerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsRawBulletStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
