#pragma once
// A float over time: keys joined by cubic pieces whose slopes are taken from the neighbouring keys,
// so the curve runs smoothly and passes through every key at its time. Before the first key it
// holds the first value, after the last the last.
#include <cstddef>
#include <vector>

namespace rt {

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys must come in time order; a key at the time of the last one replaces it.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::vector<Keyframe>& MutableKeys() { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float Length() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    float Evaluate(float time) const;

private:
    float Slope(size_t i) const;
    std::vector<Keyframe> _keys;
    mutable size_t _last = 0;  // the piece found last time: playback reads neighbouring times
};

}  // namespace rt
