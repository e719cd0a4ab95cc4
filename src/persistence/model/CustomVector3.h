#pragma once
// Three floats stored in place of a vector, so stored files do not depend on the engine's vector type.
#include "platform/core/Math.h"

namespace rt {

struct CustomVector3 {
    float X = 0, Y = 0, Z = 0;

    constexpr CustomVector3() = default;
    constexpr CustomVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr explicit CustomVector3(Vector3 v) : X(v.x), Y(v.y), Z(v.z) {}
    constexpr Vector3 ToVector() const { return {X, Y, Z}; }
    constexpr bool operator==(const CustomVector3&) const = default;
};

}  // namespace rt
