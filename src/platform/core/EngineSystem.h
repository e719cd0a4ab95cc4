#pragma once
// Engine-wide services of the platform modules (physics world, tweens, drawing, input), called at
// fixed points of the frame. See Engine.cpp for the whole order.
namespace rt {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    // After the per-step hooks and routines, before the physics step (tweens on the step).
    virtual void OnBeforePhysicsStep() {}
    // The physics step itself and its callbacks.
    virtual void OnPhysicsStep(float dt) {}
    // After the per-frame hooks and routines (tweens, particles).
    virtual void OnUpdate() {}
    virtual void OnAnimate() {}
    // After the late hooks.
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // The scene's objects are about to go (scene switch or engine shutdown).
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace rt
