#pragma once
// Internal: a tween of one value through a getter and a setter.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenNode.h"

namespace rt::detail {

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                   std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                                   std::is_same_v<T, Quaternion>;

// Spherical interpolation that keeps going past 0 and 1, so overshooting eases overshoot rotations.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, Quaternion>) return SlerpUnclamped(a, b, t);
    else return a + (b - a) * t;
}

// Relative end values: an offset for vectors and colours, a further turn for rotations.
template <class T>
T Offset(const T& start, const T& by) {
    if constexpr (std::is_same_v<T, Quaternion>) return (start * by).Normalized();
    else return start + by;
}

template <class T>
class ValueTweenNode final : public TweenNode {
public:
    ValueTweenNode(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endInput(end), _end(end) {}

    // Starts from `from` instead of the current value, which becomes the end value when
    // `swap` is set (From() without a value). The start value is set at once.
    void From(bool swap, const T& from) {
        if (started || TargetGone()) return;
        const T current = _getter();
        if (swap) {
            _start = relative ? Offset(current, _endInput) : _endInput;
            _end = current;
        } else {
            _start = relative ? Offset(current, from) : from;
            _end = relative ? Offset(current, _endInput) : _endInput;
        }
        _fromSet = true;
        if (fixEnd && !relative) fixEnd(_start, _end);
        _setter(_start);
    }

    // Adjusts the end once the start is known (the short way round for angles).
    std::function<void(const T& start, T& end)> fixEnd;

    bool SwapFrom() override {
        From(true, _endInput);
        return true;
    }

protected:
    void Startup() override {
        if (_fromSet) return;
        _start = _getter();
        _end = relative ? Offset(_start, _endInput) : _endInput;
        if (fixEnd && !relative) fixEnd(_start, _end);
    }
    void Apply(float e, int, bool) override { _setter(Interpolate(_start, _end, e)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endInput;
    T _start{};
    T _end;
    bool _fromSet = false;
};

}  // namespace rt::detail
