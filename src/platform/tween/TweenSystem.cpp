/*
 * Steps top-level tweens on three clocks: the physics step, game time and unscaled time. Each pass
 * lets fresh tweens replace older ones on the same property, advances the live tweens of its
 * clock, then drops dead entries. Compact does the dropping and is held off while _advancing is
 * nonzero, so callbacks may add or kill tweens mid-pass without shifting the list. List order is
 * creation order, and replacement relies on it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace rt {
namespace {

// "localPosition" and "localPosition.x" write the same value; "localPosition" and "localScale" do not.
bool PropertiesOverlap(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (longer.compare(0, shorter.size(), shorter) != 0) return false;
    // The dot check stops plain prefixes from matching: "localPosition" (13 characters) overlaps
    // "localPosition.x" because character 13 is '.', but would not overlap "localPositionX".
    return longer.size() == shorter.size() || longer[shorter.size()] == '.';
}

bool KeysOverlap(const std::vector<detail::TweenKey>& a, const std::vector<detail::TweenKey>& b) {
    for (const auto& x : a)
        for (const auto& y : b)
            if (x.target == y.target && PropertiesOverlap(*x.property, *y.property)) return true;
    return false;
}

// A nested node counts as dead for this list, so Compact drops it without it being killed.
bool IsLive(const detail::TweenNode& n) { return !n.killed && !n.nested; }

}  // namespace

TweenSystem::TweenSystem() {
    // At least 1, because Add grows the capacity by doubling and 0 would stay 0.
    _capacity = static_cast<size_t>(std::max(1, Tweens::Settings().Capacity));
    _roots.reserve(_capacity);
}

void TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    if (_roots.size() >= _capacity) {
        // Dead entries go first, so the capacity doubles (200 to 400) only when live tweens fill
        // it, or during a pass, when Compact does nothing.
        Compact();
        if (_roots.size() >= _capacity) {
            _capacity *= 2;
            _roots.reserve(_capacity);
            detail::TweenLog(LogLevel::Info, "more tweens than the capacity, raised to " + std::to_string(_capacity));
        }
    }
    _roots.push_back(std::move(node));
}

void TweenSystem::OnBeforePhysicsStep() { Advance(TweenUpdate::PhysicsStep, Time::FixedDeltaTime()); }

void TweenSystem::OnUpdate() {
    Advance(TweenUpdate::Game, Time::DeltaTime());
    // This pass takes its own count, so an unscaled tween made by a game-time callback already
    // moves in the same frame.
    Advance(TweenUpdate::Unscaled, Time::UnscaledDeltaTime());
}

void TweenSystem::Advance(TweenUpdate clock, float dt) {
    // Runs before any stepping, so a replaced tween does not write its value once more.
    ReplaceSameProperty();
    ++_advancing;
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t n = _roots.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback may add a tween and reallocate _roots while this
        // node is still running.
        const std::shared_ptr<detail::TweenNode> node = _roots[i];
        if (!IsLive(*node) || node->update != clock) continue;
        if (node->TargetGone()) {
            node->killed = true;
            detail::TweenLog(LogLevel::Info, "target destroyed, tween stopped");
            continue;
        }
        node->Advance(dt);
        // Without autoKill a complete tween stays in the list: ActiveCount still counts it,
        // IsTweening does not.
        if (node->complete && node->autoKill) node->killed = true;
    }
    // Must come before Compact, which returns early while the counter is above 0.
    --_advancing;
    Compact();
}

void TweenSystem::ReplaceSameProperty() {
    std::vector<detail::TweenKey> mine, theirs;
    for (size_t i = 0; i < _roots.size(); ++i) {
        const std::shared_ptr<detail::TweenNode> node = _roots[i];
        if (!node->fresh) continue;
        // Cleared before the live check, so each node gets its replacement check once.
        node->fresh = false;
        if (!IsLive(*node)) continue;
        mine.clear();
        node->CollectKeys(mine);
        if (mine.empty()) continue;
        // Older tweens only: among tweens made in the same frame the last one made wins.
        for (size_t j = 0; j < i; ++j) {
            // Clocks are not compared, so an unscaled tween also replaces a physics-step one.
            const std::shared_ptr<detail::TweenNode> other = _roots[j];
            if (!IsLive(*other)) continue;
            theirs.clear();
            other->CollectKeys(theirs);
            if (!KeysOverlap(mine, theirs)) continue;
            detail::TweenLog(LogLevel::Info, "tween of '" + *mine.front().property + "' replaced a running one");
            other->Kill(false);
        }
    }
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Matches are copied out first, so _roots is not being iterated while Kill runs.
    std::vector<std::shared_ptr<detail::TweenNode>> hit;
    for (const auto& r : _roots)
        if (IsLive(*r) && r->UsesTarget(target)) hit.push_back(r);
    for (const auto& r : hit) r->Kill(complete);
    Compact();
    return static_cast<int>(hit.size());
}

int TweenSystem::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenNode>> hit;
    for (const auto& r : _roots)
        if (IsLive(*r)) hit.push_back(r);
    for (const auto& r : hit) r->Kill(complete);
    Compact();
    return static_cast<int>(hit.size());
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(_roots.begin(), _roots.end(), [&](const auto& r) {
        return IsLive(*r) && !r->complete && !r->TargetGone() && r->UsesTarget(target);
    });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_roots.begin(), _roots.end(), [](const auto& r) { return IsLive(*r); }));
}

void TweenSystem::Compact() {
    if (_advancing > 0) return;
    // erase_if keeps the remaining order, so a lower index still means an older tween.
    std::erase_if(_roots, [](const auto& r) { return !IsLive(*r); });
}

}  // namespace rt
