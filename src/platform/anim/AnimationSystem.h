#pragma once
// Moves every enabled Animation on once a frame, in the order they were enabled.
#include <vector>

#include "platform/core/EngineSystem.h"

namespace rt {

class Animation;

class AnimationSystem final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Animation; }
    void Add(Animation& animation);
    void Remove(Animation& animation);
    void OnAnimate() override;

private:
    std::vector<Animation*> _animations;
};

}  // namespace rt
