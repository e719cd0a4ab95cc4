#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the progress of its value.
// Every ease gives 0 at 0 and 1 at 1; the Back eases overshoot in between.
#include <functional>

namespace rt {

// Explicit values: tuning fields of components store eases as numbers.
enum class Ease : int {
    Unset = 0,  // use the library's default ease
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InExpo = 14,
    OutExpo = 15,
    InOutExpo = 16,
    InBack = 17,
    OutBack = 18,
    InOutBack = 19,
    InBounce = 20,
    OutBounce = 21,
    InOutBounce = 22,
};

// How far the Back eases overshoot by default (about 10 %).
constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to [0, 1]. Unset evaluates as Linear.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// A free-form ease (a curve of the game's own); it should map 0 to 0 and 1 to 1.
using EaseFunction = std::function<float(float)>;

}  // namespace rt
