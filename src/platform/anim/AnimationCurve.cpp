/*
 * Evaluates a smooth curve by finding the two keys around a time and blending their values and
 * slopes. Slopes are computed from the keys on each call, so editing a key through MutableKeys
 * takes effect at once.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace rt {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {}

void AnimationCurve::AddKey(float time, float value) {
    // Keeps times strictly rising: a key that is not later than the last one changes that key's
    // value and leaves its time.
    if (!_keys.empty() && time <= _keys.back().time) {
        _keys.back().value = value;
        return;
    }
    _keys.push_back({time, value});
}

// The slope at key i: the mean of the slopes of the pieces on either side (one side at the ends).
float AnimationCurve::Slope(size_t i) const {
    const size_t n = _keys.size();
    // For keys (0, 0), (1, 2) and (3, 2) the pieces have slopes 2 and 0, so the middle key gets 1.
    auto piece = [&](size_t a) {
        const float dt = _keys[a + 1].time - _keys[a].time;
        return dt > 0 ? (_keys[a + 1].value - _keys[a].value) / dt : 0.0f;
    };
    if (n < 2) return 0;
    if (i == 0) return piece(0);
    if (i == n - 1) return piece(n - 2);
    return 0.5f * (piece(i - 1) + piece(i));
}

float AnimationCurve::Evaluate(float time) const {
    const size_t n = _keys.size();
    if (n == 0) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Limited to the last piece, as the keys may have become fewer since the previous call.
    size_t i = std::min(_last, n - 2);
    if (!(_keys[i].time <= time && time < _keys[i + 1].time)) {
        const auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                                         [](float t, const Keyframe& k) { return t < k.time; });
        i = static_cast<size_t>(it - _keys.begin()) - 1;
    }
    _last = i;
    const Keyframe& a = _keys[i];
    const Keyframe& b = _keys[i + 1];
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    // Slopes are per second while s runs from 0 to 1, hence their factor dt below.
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite between the two keys.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * Slope(i) + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * Slope(i + 1);
}

}  // namespace rt
