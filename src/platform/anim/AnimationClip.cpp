/*
 * Collects curves and time-ordered events and keeps the clip's length up to date as they are
 * added. Bindings are unique by path, type and property, so setting one again replaces its curve.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <map>

namespace rt {

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    _length = std::max(_length, curve.Length());
    for (auto& b : _curves) {
        if (b.path == path && b.type == type && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    _length = std::max(_length, event.time);
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::EnsureQuaternionContinuity() {
    // The four curves of each rotation, by object path; a missing one counts as 0.
    std::map<std::string, std::array<AnimationCurve*, 4>> rotations;
    for (auto& b : _curves) {
        // The length 15 is the 14 characters of "localRotation." plus one axis letter, which is
        // then at index 14.
        if (b.type != "Transform" || b.property.size() != 15 || b.property.compare(0, 14, "localRotation.") != 0) continue;
        const size_t axis = std::string_view("xyzw").find(b.property[14]);
        if (axis == std::string_view::npos) continue;
        rotations[b.path][axis] = &b.curve;  // value-initialised: absent axes stay null
    }
    for (auto& [path, axes] : rotations) {
        // Keys are paired by index, so the curves should share their key times. The shortest curve
        // sets how many are compared.
        size_t count = SIZE_MAX;
        for (AnimationCurve* c : axes)
            if (c) count = std::min(count, c->Keys().size());
        if (count == SIZE_MAX) continue;
        auto value = [&](size_t axis, size_t k) { return axes[axis] ? axes[axis]->Keys()[k].value : 0.0f; };
        for (size_t k = 1; k < count; ++k) {
            float dot = 0;
            // A quaternion and its negative are the same turn, and a negative dot product means
            // the negative is nearer. With w going from 1 to -1 the dot is -1, so the second key
            // becomes 1. Going upwards compares each key with the already corrected one before it.
            for (size_t a = 0; a < 4; ++a) dot += value(a, k) * value(a, k - 1);
            if (dot >= 0) continue;
            for (AnimationCurve* c : axes)
                if (c) c->MutableKeys()[k].value = -c->MutableKeys()[k].value;
        }
    }
}

}  // namespace rt
