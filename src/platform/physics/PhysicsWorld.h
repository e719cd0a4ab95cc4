#pragma once
// The engine system that owns the physics world: one fixed 0.02 s step per engine physics step, with
// transforms synced both ways, then joint-break, contact and trigger callbacks. Components reach it
// themselves; game code uses Rigidbody, the colliders, the joints and Physics.
#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"

namespace rt {

class PhysicsWorld final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Physics; }
    class Impl;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, made on first use; null without an engine.
    static PhysicsWorld* Get();
    // The world only if it exists already (components leaving need not create one).
    static PhysicsWorld* Find();

    void OnInput() override;
    void OnPhysicsStep(float dt) override;
    void OnUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

    // Steps taken so far (tests, benchmarks).
    int64_t StepCount() const;
    Impl& GetImpl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace rt
