/*
 * Keeps the enabled animations in a list and advances them by index, so that handlers may change
 * the list during the loop.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/Time.h"

namespace rt {

void AnimationSystem::Add(Animation& animation) {
    if (std::find(_animations.begin(), _animations.end(), &animation) == _animations.end()) _animations.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
    const auto it = std::find(_animations.begin(), _animations.end(), &animation);
    // Leaves a hole instead of erasing, which would shift the entries OnAnimate is walking over.
    // The holes are closed after its loop.
    if (it != _animations.end()) *it = nullptr;
}

void AnimationSystem::OnAnimate() {
    const float dt = Time::DeltaTime();
    // By index: an event may enable or disable animations.
    for (size_t i = 0; i < _animations.size(); ++i)
        if (Animation* a = _animations[i]) a->Advance(dt);
    _animations.erase(std::remove(_animations.begin(), _animations.end(), nullptr), _animations.end());
}

}  // namespace rt
