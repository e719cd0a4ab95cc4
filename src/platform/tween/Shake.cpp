/*
 * Shakes a transform's position or rotation along a zig-zag of random offsets, and defines a
 * quaternion slerp. Each factory gives a node one function that stores the start value and one
 * that writes start plus offset, then registers it. Once the delay is over the node stores the
 * start and rolls its points; after that it only interpolates between them, so a restart replays
 * the same path.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace rt {
namespace detail {
namespace {

// Offsets from the value at the start through a zig-zag of random points, back to no offset.
class ShakeNode final : public TweenNode {
public:
    ShakeNode(std::function<void()> capture, std::function<void(Vector3)> applyOffset, Vector3 strength,
              int vibrato, float randomness, bool fadeOut)
        : _capture(std::move(capture)),
          _applyOffset(std::move(applyOffset)),
          _strength(strength),
          _vibrato(std::max(1, vibrato)),
          _randomness(std::clamp(randomness, 0.0f, 180.0f)),
          _fadeOut(fadeOut) {
        ease = Ease::Linear;
    }

protected:
    void Startup() override {
        _capture();
        // Vibrato counts swings per second: 10 over 0.5 s gives 5 segments and 6 points. Two
        // segments is the least that leaves a point between the two zero ends.
        const int segments = std::max(2, static_cast<int>(std::lround(_vibrato * duration)));
        _points.assign(segments + 1, Vector3{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < segments; ++i) {
            const float fade = _fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
            const float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
            _points[i] = Vector3(_strength.x * c, _strength.y * s, _strength.z * c) * fade;
            // Half a turn sends the next point to the opposite side; randomness 90 spreads that
            // turn over 90 to 270 degrees.
            angle += 180.0f + Random::Range(-_randomness, _randomness);
        }
    }

    void Apply(float e, int, bool) override {
        const int segments = static_cast<int>(_points.size()) - 1;
        // Eases that overshoot leave 0..1, and the clamp keeps the index inside the points. With 5
        // segments e = 0.5 gives x = 2.5, midway between points 2 and 3; e = 1 takes the end of
        // the last segment, which is zero offset.
        const float x = std::clamp(e, 0.0f, 1.0f) * segments;
        const int k = std::min(static_cast<int>(x), segments - 1);
        _applyOffset(Vector3::LerpUnclamped(_points[k], _points[k + 1], x - k));
    }

private:
    std::function<void()> _capture;
    std::function<void(Vector3)> _applyOffset;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    std::vector<Vector3> _points;
};

}  // namespace

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero below, so they are blended
    // linearly and renormalized.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float th = std::acos(std::min(d, 1.0f));
    const float s0 = std::sin((1 - t) * th) / std::sin(th), s1 = std::sin(t * th) / std::sin(th);
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}
        .Normalized();
}

}  // namespace detail

Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    Transform* tp = &t;
    auto start = std::make_shared<Vector3>();
    // Shared by both lambdas. Every write is start plus offset, so offsets do not add up from
    // update to update.
    auto node = std::make_shared<detail::ShakeNode>([tp, start] { *start = tp->LocalPosition(); },
                                                    [tp, start](Vector3 o) { tp->SetLocalPosition(*start + o); },
                                                    strength, vibrato, randomness, fadeOut);
    node->duration = duration;
    return Tween::Register(node).SetTarget(&t, "localPosition");
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    Transform* tp = &t;
    auto start = std::make_shared<Quaternion>();
    // The offset is taken as Euler angles and multiplied on the right, so it turns about the axes
    // of the start rotation.
    auto node = std::make_shared<detail::ShakeNode>(
        [tp, start] { *start = tp->LocalRotation(); },
        [tp, start](Vector3 o) { tp->SetLocalRotation(*start * Quaternion::Euler(o)); }, strength, vibrato,
        randomness, fadeOut);
    node->duration = duration;
    return Tween::Register(node).SetTarget(&t, "localRotation");
}

}  // namespace rt
