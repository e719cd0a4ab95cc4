/*
 * Plays tweens and callbacks on a shared timeline. The Sequence methods place items through Add(),
 * which keeps them sorted by start time and grows the duration. Once running, Apply() turns eased
 * progress into a time on the timeline and Play() moves the items from the last time to the new
 * one, in either direction. Items must be added before the sequence starts.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace rt {
namespace detail {

SequenceNode::SequenceNode() {
    // A timeline plays at its own pace unless the caller eases it.
    ease = Ease::Linear;
}

bool SequenceNode::Add(float at, const std::shared_ptr<TweenNode>& tween, std::function<void()> callback) {
    if (started) {
        TweenLog(LogLevel::Warning, "a sequence that has started takes no more items");
        return false;
    }
    if (tween) {
        // total is negative until a tween first runs. Refusals come before any change, so a
        // rejected tween and the sequence stay as they were.
        if (tween.get() == this || tween->nested || tween->killed || tween->total >= 0) {
            TweenLog(LogLevel::Warning, "only a tween that has not started and is in no sequence can join one");
            return false;
        }
        if (tween->loops < 0) {
            TweenLog(LogLevel::Warning, "an endless tween inside a sequence plays once");
            // Set before FullDuration() is read below, so the sequence's length counts a single
            // pass.
            tween->loops = 1;
        }
        tween->nested = true;
    }
    at = std::max(0.0f, at);
    // upper_bound puts an item after those with the same time, so equal times keep the order they
    // were added in.
    const auto pos = std::upper_bound(_items.begin(), _items.end(), at,
                                      [](float t, const Item& item) { return t < item.at; });
    _items.insert(pos, Item{at, tween, std::move(callback)});
    if (tween) {
        lastTweenAt = at;
        duration = std::max(duration, static_cast<float>(at + tween->FullDuration()));
    } else {
        duration = std::max(duration, at);
    }
    return true;
}

void SequenceNode::Apply(float e, int loop, bool silent) {
    // An ease that overshoots is held within the timeline.
    const double target = std::clamp(static_cast<double>(e) * duration, 0.0, static_cast<double>(duration));
    if (loop != _loop) {
        if (_loop >= 0) {
            // Finish the pass that was under way, then turn round or start over.
            const bool wasBackward = loopType == LoopType::Yoyo && _loop % 2 == 1;
            // Runs the old pass to its end so that no remaining item is skipped. With Restart, a
            // duration of 2 and a step from 1.5 to 0.5 of the next loop, this plays 1.5 to 2,
            // rewinds, then plays -1 to 0.5. Yoyo does not rewind: its next pass starts from the
            // end just reached.
            Play(_local, wasBackward ? 0.0 : duration, silent);
            // A callback fired just now may have killed the sequence.
            if (killed) return;
            if (loopType == LoopType::Restart) Rewind();
        }
        _loop = loop;
    }
    Play(_local, target, silent);
}

void SequenceNode::Play(double from, double to, bool silent) {
    if (to >= from) {
        for (Item& item : _items) {
            // The items are sorted, so nothing later is due either.
            if (item.at > to || killed) break;
            if (!item.tween) {
                // from is -1 at the start of a pass, so callbacks at 0 fire.
                if (item.at > from && !silent) Fire(item.callback);
                continue;
            }
            const double t = std::min(to - item.at, item.tween->FullDuration());
            // A tween not yet run has a negative total, so it is started even when t is 0.
            if (item.tween->total != t) item.tween->Goto(t, silent);
        }
    } else {
        for (size_t i = _items.size(); i-- > 0 && !killed;) {
            Item& item = _items[i];
            if (!item.tween) {
                // Forward covers times after from up to and including to; backward includes to and
                // leaves out from. A callback at 1 thus fires on 0.8 to 1.0 but not again on 1.0
                // to 1.2.
                if (item.at >= to && item.at < from && !silent) Fire(item.callback);
                continue;
            }
            if (item.tween->total < 0) continue;  // never reached
            const double t = std::clamp(to - item.at, 0.0, item.tween->FullDuration());
            if (item.tween->total > t) item.tween->Goto(t, silent);
        }
    }
    _local = to;
}

void SequenceNode::Rewind() {
    // Goes from last to first, so where tweens share a target the earliest one writes its start
    // value last. Silent, so rewinding fires no callbacks.
    for (size_t i = _items.size(); i-- > 0;) {
        const auto& tween = _items[i].tween;
        if (tween && tween->total > 0) tween->Goto(0, true);
    }
    _local = -1;
    _loop = -1;
}

// Reports the keys of nested tweens too, through sequences inside sequences.
void SequenceNode::CollectKeys(std::vector<TweenKey>& out) const {
    TweenNode::CollectKeys(out);
    for (const Item& item : _items)
        if (item.tween) item.tween->CollectKeys(out);
}

bool SequenceNode::UsesTarget(const Object* target) const {
    if (TweenNode::UsesTarget(target)) return true;
    return std::any_of(_items.begin(), _items.end(),
                       [&](const Item& item) { return item.tween && item.tween->UsesTarget(target); });
}

}  // namespace detail

Sequence Sequence::Create() { return Sequence(Register(std::make_shared<detail::SequenceNode>())); }

detail::SequenceNode* Sequence::SeqNode() const { return dynamic_cast<detail::SequenceNode*>(Node()); }

Sequence& Sequence::Put(float at, const Tween& tween, bool join) {
    auto* seq = SeqNode();
    const auto child = tween.Shared();
    if (!seq) return *this;
    if (!child || child->killed) {
        detail::TweenLog(LogLevel::Warning, "a tween that is no longer active cannot join a sequence");
        return *this;
    }
    // A joined tween starts with the last added one, and at is ignored. Append 1 s, append 2 s,
    // join 3 s: they start at 0, 1 and 1, and the sequence lasts 4 s.
    seq->Add(join ? seq->lastTweenAt : at, child, nullptr);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* seq = SeqNode();
    return Put(seq ? seq->duration : 0, tween, false);
}

Sequence& Sequence::Join(const Tween& tween) { return Put(0, tween, true); }

Sequence& Sequence::Insert(float at, const Tween& tween) { return Put(at, tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just extra duration with no item, so it delays what is appended next or lengthens
    // the end. Negative seconds add nothing.
    if (auto* seq = SeqNode(); seq && !seq->started) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = SeqNode()) seq->Add(seq->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* seq = SeqNode()) seq->Add(at, nullptr, std::move(callback));
    return *this;
}

}  // namespace rt
