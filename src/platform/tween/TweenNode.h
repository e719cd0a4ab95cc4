#pragma once
// Internal: the time logic shared by single tweens and sequences (delay, loops, easing,
// callbacks, target life). Game code holds Tween and Sequence handles instead.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSettings.h"

namespace rt::detail {

// Writes a library message if the settings' level lets it through.
void TweenLog(LogLevel level, std::string_view message);

// A (target, property) pair that a new tween may replace.
struct TweenKey {
    const Object* target;
    const std::string* property;
};

class TweenNode {
public:
    TweenNode();
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings, changed through the handles.
    float delay = 0;
    float duration = 0;  // one loop
    int loops = 1;       // -1: endless
    LoopType loopType;
    Ease ease;
    float overshoot = kDefaultOvershoot;
    EaseFunction customEase;
    TweenUpdate update;
    bool autoKill;
    bool relative = false;
    std::string property;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool killed = false;
    bool paused = false;
    bool started = false;   // the delay is over and start values were taken
    bool complete = false;
    bool fresh = true;      // still to replace running tweens of the same property
    bool nested = false;    // owned by a sequence, which drives it
    double total = -1;      // time reached, delay included; -1 before the first update
    int completedLoops = 0;

    void SetTarget(const Object* target);
    const Object* Target() const { return _target; }
    // The target was set and has been destroyed since.
    bool TargetGone() const;
    // Delay and every loop; infinite for endless loops.
    double FullDuration() const;
    int LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }

    // Root tweens: move on by dt of their clock.
    void Advance(float dt);
    // Puts the tween at `time` (delay included), applying its value and, unless silent, firing
    // its callbacks.
    void Goto(double time, bool silent);
    // Jumps to the end (the end of the current pass for endless loops), fires OnComplete.
    void Complete();
    void Kill(bool complete);
    void Restart();

    // Keys and targets of this tween and, for sequences, of every tween inside.
    virtual void CollectKeys(std::vector<TweenKey>& out) const;
    virtual bool UsesTarget(const Object* target) const { return _target && _target == target; }
    // From(): the given end value becomes the start; false for tweens that have no single value.
    virtual bool SwapFrom() { return false; }

protected:
    // Takes the start values (once, when the delay is over).
    virtual void Startup() {}
    // Sets the value for eased progress e of loop `loop` (progress already reversed on the way
    // back of a yoyo).
    virtual void Apply(float e, int loop, bool silent) = 0;
    // Shows the start values again (restarts; sequences rewind the tweens inside).
    virtual void Rewind() { Apply(Eased(0), 0, true); }
    void Fire(const std::function<void()>& callback);
    float Eased(float progress) const;

private:
    const Object* _target = nullptr;
    std::weak_ptr<ObjectLife> _targetLife;
    bool _inGoto = false;
    bool _completeRequested = false;
};

}  // namespace rt::detail
