/*
 * Forwards the static tween calls to the current engine's TweenSystem and turns a property name
 * into a getter/setter tween. Without an engine, the kill and query calls return 0 or false.
 */
#include "platform/tween/Tweens.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/TweenSystem.h"

namespace rt {

TweenSettings& Tweens::Settings() {
    // Built on first use and shared by reference. TweenSystem reads Capacity in its constructor,
    // so a later change to it does not resize the list.
    static TweenSettings settings;
    return settings;
}

Tween Tweens::Float(Component& component, std::string_view property, float end, float duration) {
    FloatProperty p = FindFloatProperty(component, property);
    if (!p) {
        detail::TweenLog(LogLevel::Warning, std::string("no float property '").append(property) + "' on " +
                                                component.TypeName() + " of '" + component.Name() + "'");
        // An unknown name yields a default-constructed Tween rather than a failure, so the warning
        // is the only sign of a misspelt property.
        return Tween();
    }
    return Tween::To(&component, std::string(property), std::move(p.get), std::move(p.set), end, duration);
}

namespace {
TweenSystem* System() { return Engine::Exists() ? &Engine::Current().System<TweenSystem>() : nullptr; }
}  // namespace

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* s = System();
    return s ? s->Kill(target, complete) : 0;
}

int Tweens::KillOn(const GameObject& object, bool complete) {
    int count = Kill(&object, complete);
    // One call per component, with the counts added up; child objects are not visited.
    for (const auto& c : object.Components()) count += Kill(c.get(), complete);
    return count;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* s = System();
    return s ? s->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenSystem* s = System();
    return s && s->IsTweening(target);
}

int Tweens::ActiveCount() {
    TweenSystem* s = System();
    return s ? s->ActiveCount() : 0;
}

}  // namespace rt
