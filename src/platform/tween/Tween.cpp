/*
 * Implements the tween handle, which holds only a weak reference to its node. Setters go through
 * Node(), which gives null once the node is gone or killed, so a chain on a dead or empty handle
 * changes nothing. Calls that may run user callbacks hold a shared reference for their whole
 * length instead. Settings are written straight to the node, whose time logic reads them on later
 * updates.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace rt {

Tween Tween::Register(const std::shared_ptr<detail::TweenNode>& node) {
    if (!Engine::Exists()) {
        Log::Error("Tween: no engine is running, the tween is dropped");
        return Tween();
    }
    Engine::Current().System<TweenSystem>().Add(node);
    return Tween(node);
}

// The lock ends on return, so the raw pointer is for immediate use and relies on another owner
// keeping the node.
detail::TweenNode* Tween::Node() const {
    const auto node = _node.lock();
    return node && !node->killed ? node.get() : nullptr;
}

void Tween::FromTypeMismatch() {
    detail::TweenLog(LogLevel::Warning, "From() with a value of another type than the tween's, ignored");
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* n = Node()) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto* n = Node()) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Eased() looks at customEase first, so an old one would hide the new ease.
        n->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (auto* n = Node()) n->customEase = std::move(ease);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* n = Node()) {
        // Zero is kept here and counted as one pass by LoopCount().
        n->loops = count < 0 ? -1 : count;
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetLoops(int count) {
    if (auto* n = Node()) return SetLoops(count, n->loopType);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* n = Node()) n->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    if (auto* n = Node()) n->update = update;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* n = Node()) n->autoKill = autoKill;
    return *this;
}

// With an empty property the tween has a target but offers no key in CollectKeys().
Tween& Tween::SetTarget(const Object* target, std::string property) {
    if (auto* n = Node()) {
        n->SetTarget(target);
        n->property = std::move(property);
    }
    return *this;
}

Tween& Tween::From() {
    if (auto* n = Node(); n && !n->SwapFrom())
        detail::TweenLog(LogLevel::Warning, "From() on a tween without a single value, ignored");
    return *this;
}

Tween& Tween::SetCallback(std::function<void()> detail::TweenNode::*slot, std::function<void()> callback) {
    if (auto* n = Node()) n->*slot = std::move(callback);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) { return SetCallback(&detail::TweenNode::onStart, std::move(callback)); }

Tween& Tween::OnUpdate(std::function<void()> callback) { return SetCallback(&detail::TweenNode::onUpdate, std::move(callback)); }

Tween& Tween::OnStepComplete(std::function<void()> callback) { return SetCallback(&detail::TweenNode::onStepComplete, std::move(callback)); }

Tween& Tween::OnComplete(std::function<void()> callback) { return SetCallback(&detail::TweenNode::onComplete, std::move(callback)); }

Tween& Tween::OnKill(std::function<void()> callback) { return SetCallback(&detail::TweenNode::onKill, std::move(callback)); }

bool Tween::IsActive() const {
    const auto* n = Node();
    // A finished auto-kill tween counts as inactive even while its node still exists.
    return n && !n->TargetGone() && !(n->complete && n->autoKill);
}

bool Tween::IsPlaying() const {
    const auto* n = Node();
    return IsActive() && !n->paused && !n->complete;
}

bool Tween::IsComplete() const {
    // Locks directly, not through Node(), so a killed node still answers while something keeps it
    // alive.
    const auto node = _node.lock();
    return node && node->complete;
}

float Tween::Elapsed() const {
    const auto node = _node.lock();
    // total is -1 before the first update and reads as 0 here.
    return node && node->total > 0 ? static_cast<float>(node->total) : 0.0f;
}

float Tween::Duration() const {
    const auto node = _node.lock();
    return node ? node->duration : 0.0f;
}

int Tween::CompletedLoops() const {
    const auto node = _node.lock();
    return node ? node->completedLoops : 0;
}

void Tween::Kill(bool complete) const {
    if (const auto node = Shared()) node->Kill(complete);
}

void Tween::Complete() const {
    const auto node = Shared();
    if (!node) return;
    node->Complete();
    // When called from one of the tween's own callbacks, the node only notes the request, and
    // complete is still false here. A nested tween is left to its sequence.
    if (node->complete && node->autoKill && !node->nested) node->killed = true;
}

void Tween::Pause() const {
    if (auto* n = Node()) n->paused = true;
}

void Tween::Play() const {
    if (auto* n = Node()) n->paused = false;
}

void Tween::Restart() const {
    // total goes back to -1, so the delay runs again. On a tween that had started, started stays
    // set: start values are not taken anew and OnStart does not fire a second time.
    if (const auto node = Shared()) node->Restart();
}

}  // namespace rt
