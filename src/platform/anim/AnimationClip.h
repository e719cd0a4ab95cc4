#pragma once
// A clip: float curves bound by object path (below the animated object; "" is the object itself),
// component type name ("Transform", "SpriteRenderer", "Camera", ...) and property name
// ("localPosition.x", "m_Color.r", "orthographic size", "_score"), and events at given times that
// call a named handler on the animated object's components.
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Reflection.h"

namespace rt {

struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    HandlerArg parameter;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "") : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    // Kept in time order; events of one time keep the order they were added in.
    void AddEvent(AnimationEvent event);
    const std::vector<CurveBinding>& Curves() const { return _curves; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // The last key or event time.
    float Length() const { return _length; }

    // Flips the sign of rotation keys (the x, y, z, w curves of one "localRotation") wherever that
    // brings a key closer to the one before, so that the turn between keys takes the short way.
    void EnsureQuaternionContinuity();

private:
    std::string _name;
    std::vector<CurveBinding> _curves;
    std::vector<AnimationEvent> _events;
    float _length = 0;
};

}  // namespace rt
