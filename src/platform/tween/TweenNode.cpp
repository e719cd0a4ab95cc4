#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/tween/Tweens.h"

namespace rt::detail {
namespace {
// Steps of 0.02 s do not add up exactly; a loop that ends within this of its end has ended.
constexpr double kTimeEpsilon = 1e-6;
// A very long frame on a very short endless tween must not call back thousands of times.
constexpr int kMaxStepCallbacksPerUpdate = 16;
}  // namespace

void TweenLog(LogLevel level, std::string_view message) {
    if (level >= Tweens::Settings().MinLogLevel) Log::Write(level, std::string("Tween: ").append(message));
}

TweenNode::TweenNode() {
    const TweenSettings& s = Tweens::Settings();
    loopType = s.DefaultLoopType;
    ease = s.DefaultEase;
    update = s.DefaultUpdate;
    autoKill = s.DefaultAutoKill;
    fresh = s.ReplaceSameProperty;
}

void TweenNode::SetTarget(const Object* target) {
    _target = target;
    _targetLife = target ? std::weak_ptr<ObjectLife>(target->Life()) : std::weak_ptr<ObjectLife>();
}

bool TweenNode::TargetGone() const {
    if (!_target) return false;
    const auto life = _targetLife.lock();
    return !life || !life->alive;
}

double TweenNode::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * LoopCount();
}

void TweenNode::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween callback failed");
    }
}

float TweenNode::Eased(float progress) const {
    if (customEase) {
        if (progress <= 0) return 0;
        if (progress >= 1) return 1;
        return customEase(progress);
    }
    return EaseValue(ease == Ease::Unset ? Tweens::Settings().DefaultEase : ease, progress, overshoot);
}

void TweenNode::Advance(float dt) {
    if (killed || paused || (complete && !autoKill)) return;
    // A paused clock (time scale 0) must not keep calling OnUpdate with nothing changed.
    if (dt <= 0 && total >= 0) return;
    Goto(std::max(0.0, total) + std::max(0.0f, dt), false);
}

void TweenNode::Goto(double time, bool silent) {
    if (killed) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    _inGoto = true;
    const bool wasComplete = complete;
    total = std::max(0.0, time);
    if (total < delay) {
        // Only a sequence moving backwards gets here after the start: show the start value.
        if (started) {
            complete = false;
            completedLoops = 0;
            Apply(Eased(0), 0, silent);
        }
        _inGoto = false;
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (!silent) Fire(onStart);
        if (killed) {
            _inGoto = false;
            return;
        }
    }

    const int count = LoopCount();
    const bool endless = count < 0;
    const double play = total - delay;
    int loop = 0;
    double fraction = 1;
    bool done = true;
    if (duration > 0) {
        const double q = play / duration;
        const double whole = std::floor(q + kTimeEpsilon);
        if (!endless && whole >= count) {
            loop = count - 1;
        } else {
            loop = static_cast<int>(std::min(whole, double(std::numeric_limits<int>::max() - 1)));
            fraction = std::max(0.0, q - whole);
            done = false;
        }
    } else {
        // Zero-length tweens finish at once, endless ones included (they would spin for ever).
        loop = endless ? 0 : count - 1;
    }
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float progress = static_cast<float>(backward ? 1 - fraction : fraction);

    const int loopsDone = done ? std::max(count, 1) : loop;
    const int newlyDone = loopsDone - completedLoops;
    completedLoops = loopsDone;
    if (!done) complete = false;

    Apply(Eased(progress), loop, silent);
    if (!silent && !killed) {
        for (int i = 0; i < std::min(newlyDone, kMaxStepCallbacksPerUpdate) && !killed; ++i) Fire(onStepComplete);
        if (!killed) Fire(onUpdate);
    }
    if (done && !wasComplete && !killed) {
        complete = true;
        if (!silent) Fire(onComplete);
    }
    _inGoto = false;
    if (_completeRequested) {
        _completeRequested = false;
        Complete();
    }
}

void TweenNode::Complete() {
    if (killed || complete) return;
    if (_inGoto) {
        // Asked from one of its own callbacks: finish once the current update is over.
        _completeRequested = true;
        return;
    }
    if (std::isinf(FullDuration())) {
        // Endless: land on the end of the present pass and stop there.
        if (!started) Goto(delay, true);
        Apply(Eased(loopType == LoopType::Yoyo && completedLoops % 2 == 1 ? 0.0f : 1.0f), completedLoops, true);
        complete = true;
        Fire(onComplete);
        return;
    }
    Goto(FullDuration(), false);
}

void TweenNode::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) {
        const bool wasInGoto = _inGoto;
        _inGoto = false;  // completing is the last thing it does
        Complete();
        _inGoto = wasInGoto;
    }
    killed = true;
    Fire(onKill);
}

void TweenNode::Restart() {
    if (killed) return;
    if (started) Rewind();
    complete = false;
    completedLoops = 0;
    total = -1;
    paused = false;
}

void TweenNode::CollectKeys(std::vector<TweenKey>& out) const {
    if (_target && !property.empty()) out.push_back({_target, &property});
}

}  // namespace rt::detail
