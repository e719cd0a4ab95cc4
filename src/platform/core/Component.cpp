/*
 * Handles a component's enabled state and passes its routine calls on to the engine. Switching a
 * live component runs OnEnable or OnDisable at once, while Start is only queued for the engine's
 * next flush.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/HookCall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rt {

Component::~Component() = default;

// The component must be attached: _gameObject is null until then and is not checked here or in
// Name().
Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is kept even when no hook can run yet; Engine::Wake reads it later and delivers
    // OnEnable then.
    if (!_gameObject || !_gameObject->InScene() || !_awoken || !_gameObject->ActiveInHierarchy()) return;
    if (!Engine::Exists()) return;
    if (enabled && !_enableCalled) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its matching
        // OnDisable.
        _enableCalled = true;
        CallHook(*this, "OnEnable", [&] { OnEnable(); });
        if (!_started) Engine::Current().QueueStart(*this);
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        CallHook(*this, "OnDisable", [&] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_gameObject->InScene() || IsDestroyPending()) {
        Log::Warning("Routine not started: object '" + (_gameObject ? _gameObject->Name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // Stopping does nothing without an engine, whereas Engine::Current() would abort.
    if (Engine::Exists()) Engine::Current().StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Current().StopRoutines(*this);
}

}  // namespace rt
