#pragma once
// A timeline of tweens, waits and callbacks that plays as one tween:
//   Sequence s = Sequence::Create();
//   s.AppendInterval(delay).Append(Tweens::LocalMoveY(t, y, 0.5f).From(y + 200))
//    .AppendInterval(time).Append(Tweens::LocalMoveY(t, y + 200, 0.5f)).AppendCallback(hide);
// Tweens put into a sequence leave the running list: the sequence drives them, their own clock
// and auto-kill no longer matter, and they must not have started yet. A sequence can loop, have
// a delay, an ease (on its whole timeline) and callbacks like any tween; it is complete only when
// its whole timeline has played.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace rt {

namespace detail {

class SequenceNode final : public TweenNode {
public:
    SequenceNode();
    bool Add(float at, const std::shared_ptr<TweenNode>& tween, std::function<void()> callback);
    float lastTweenAt = 0;  // where Join puts the next tween
    void CollectKeys(std::vector<TweenKey>& out) const override;
    bool UsesTarget(const Object* target) const override;

protected:
    void Apply(float e, int loop, bool silent) override;
    void Rewind() override;

private:
    struct Item {
        float at;
        std::shared_ptr<TweenNode> tween;  // or a callback
        std::function<void()> callback;
    };
    void Play(double from, double to, bool silent);
    std::vector<Item> _items;  // by start time, then by insertion
    double _local = -1;        // timeline position reached; -1 before the start
    int _loop = -1;
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    // A new empty sequence on the default clock; inactive (logged) when no engine runs.
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last added tween (plays alongside it).
    Sequence& Join(const Tween& tween);
    // At a given time of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit Sequence(const Tween& t) : Tween(t) {}
    Sequence& Put(float at, const Tween& tween, bool join);
    detail::SequenceNode* SeqNode() const;
};

}  // namespace rt
