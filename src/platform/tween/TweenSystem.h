#pragma once
// The engine system that owns and advances every tween: per physics step (before the step) for
// step tweens, per frame after the per-frame hooks for game-time and unscaled ones.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenNode.h"

namespace rt {

class TweenSystem final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Tweens; }
    TweenSystem();
    void Add(std::shared_ptr<detail::TweenNode> node);
    // Kills tweens whose target (or, for sequences, a tween inside) is `target`; the count.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens that are alive, nested ones not counted.
    int ActiveCount() const;

    void OnBeforePhysicsStep() override;
    void OnUpdate() override;

private:
    void Advance(TweenUpdate clock, float dt);
    void ReplaceSameProperty();
    void Compact();

    std::vector<std::shared_ptr<detail::TweenNode>> _roots;
    size_t _capacity = 0;
    int _advancing = 0;
};

}  // namespace rt
