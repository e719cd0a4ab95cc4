#pragma once
// Components: the game's behaviour, attached to game objects and called by the engine.
// The order of the calls within a frame is fixed in Engine.cpp.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rt {

class GameObject;
class Transform;
class FieldVisitor;
class HandlerList;
struct Collision;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the condition for every hook.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // The registered type name (templates, copies, replay bindings).
    virtual const char* TypeName() const = 0;
    // Every serialised field, once: template loading, copying, named float properties.
    virtual void Fields(FieldVisitor&) {}
    // Named handlers that replay events and messages call.
    virtual void Handlers(HandlerList&) {}
    // Which of the per-step and per-frame hooks the type overrides (kHook...), so the engine calls
    // only those: most components have none, and a ragdoll carries a hundred of them.
    static constexpr unsigned kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kAllFrameHooks = 7;
    virtual unsigned FrameHooks() const { return kAllFrameHooks; }

    // Hooks. None is called while the object is inactive or the component disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(float breakForce) {}

    // Routines run until they end, StopRoutine/StopAllRoutines, the object is switched off or
    // the component is destroyed. Starting one on an inactive object is refused (logged).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend struct TreeBuilder;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool _startQueued = false;
    size_t _engineIndex = 0;  // slot in the engine's list of awake components
    unsigned _frameHooks = kAllFrameHooks;
};

// The hooks T overrides. A subclass without RT_COMPONENT of its own (a test double) gets them all.
template <class T>
unsigned FrameHooksOf(const T& self) {
    if (typeid(self) != typeid(T)) return Component::kAllFrameHooks;
    using Hook = void (Component::*)();
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) m |= Component::kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) m |= Component::kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) m |= Component::kHookLateUpdate;
    return m;
}

// Inside a component class: gives TypeName(). Pair with RT_REGISTER_COMPONENT in the .cpp file.
#define RT_COMPONENT(Type)                                           \
public:                                                              \
    static constexpr const char* kTypeName = #Type;                  \
    const char* TypeName() const override { return kTypeName; }      \
    unsigned FrameHooks() const override { return ::rt::FrameHooksOf<Type>(*this); } \
                                                                     \
private:

}  // namespace rt
