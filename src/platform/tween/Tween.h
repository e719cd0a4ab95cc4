#pragma once
// A handle to a running tween: settings are chained on it right after creation,
//   Tween::To(get, set, 1.0f, 0.5f).SetTarget(&group, "alpha").SetEase(Ease::OutCubic)
//       .SetUpdate(TweenUpdate::Unscaled).OnComplete([&] { ... });
// A tween starts at the next update of its clock. The handle does not own it: once the tween is
// killed or has finished (and auto-kill removed it) every call is a no-op and IsActive() is false.
//
// Give a tween a target whenever its getter or setter touches an object: the tween stops
// silently (no callbacks) once that object is destroyed, Tweens::Kill(target) finds it, and a
// new tween of the same target and property replaces it (property names nest: "localPosition"
// overlaps "localPosition.x").
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/ValueTween.h"

namespace rt {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenNode>& node) : _node(node) {}

    // A tween of any value a getter reads and a setter writes: float, Vector2, Vector3, Color or
    // Quaternion. Inactive (and logged) when no engine runs.
    template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
        static_assert(detail::kTweenable<T>, "tweens animate float, Vector2, Vector3, Color or Quaternion");
        auto node = std::make_shared<detail::ValueTweenNode<T>>(std::function<T()>(std::move(getter)),
                                                                 std::function<void(T)>(std::move(setter)), end);
        node->duration = duration;
        return Register(node);
    }
    template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween To(const Object* target, std::string property, Getter getter, Setter setter,
                    std::type_identity_t<T> end, float duration) {
        return To(std::move(getter), std::move(setter), end, duration).SetTarget(target, std::move(property));
    }

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetEase(EaseFunction ease);
    // count: passes in all (2 with Yoyo: there and back), -1 for endless. The delay comes once.
    Tween& SetLoops(int count, LoopType type);
    Tween& SetLoops(int count);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    Tween& SetUpdate(TweenUpdate update);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(const Object* target, std::string property = {});
    // Plays from the given end value to the current one; sets the start at once. Call it after
    // SetRelative.
    Tween& From();
    // Plays from `value` to the end value; sets the start at once.
    template <class T>
    Tween& From(const T& value) {
        if (auto* node = dynamic_cast<detail::ValueTweenNode<T>*>(Node())) node->From(false, value);
        else FromTypeMismatch();
        return *this;
    }

    // Once, when the delay is over and the start values are taken.
    Tween& OnStart(std::function<void()> callback);
    // After every update that moved the value.
    Tween& OnUpdate(std::function<void()> callback);
    // At the end of every pass of a looped tween.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // When killed (not when its target is destroyed).
    Tween& OnKill(std::function<void()> callback);

    // Not killed and not removed after finishing.
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Time since creation, delay included.
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;

    // The handle is like a pointer: these change the tween, not the handle.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    // From the start again (for tweens kept with SetAutoKill(false)).
    void Restart() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return Node() == other.Node(); }

    // Hands a tween of a kind of its own (a shake, a sequence) to the running engine.
    static Tween Register(const std::shared_ptr<detail::TweenNode>& node);

protected:
    detail::TweenNode* Node() const;
    std::shared_ptr<detail::TweenNode> Shared() const { return _node.lock(); }

private:
    friend class Sequence;
    static void FromTypeMismatch();
    Tween& SetCallback(std::function<void()> detail::TweenNode::*slot, std::function<void()> callback);
    std::weak_ptr<detail::TweenNode> _node;
};

}  // namespace rt
