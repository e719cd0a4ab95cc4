#pragma once
// Engine-wide services of the platform modules (physics world, tweens, drawing, input), called at
// fixed points of the frame. See Engine.cpp for the whole order.
namespace rt {

class Scene;

// The one order in which the systems run at every point of the frame, whatever order they were
// first used in: input is read, then the physics transforms are restored before the pointer finds
// colliders under it; tweens move things before animation overrides them; sound and drawing last.
enum class SystemOrder : int { Input = 0, Physics = 1, Ui = 2, Tweens = 3, Animation = 4, Audio = 5, Renderer = 6 };

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual SystemOrder Order() const = 0;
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
