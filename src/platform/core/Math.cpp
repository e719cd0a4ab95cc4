/*
 * Implements the longer routines behind the value types and the scalar helpers. The vector
 * versions build on simpler pieces: Vector3::SmoothDamp runs the scalar one per axis, Euler()
 * multiplies three AngleAxis() results, and EulerAngles() takes the product apart again. Nothing
 * is kept between calls; a damped motion lives in the velocity that the caller passes back in each
 * step. Rotating, measuring and blending with quaternions assume unit length, which Normalized()
 * restores.
 */
#include "platform/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace rt {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = d.Magnitude();
    // Returning the target itself prevents overshoot and makes arrival exact, so callers can
    // compare with ==. The zero test keeps the division below from running on a zero distance.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    // Each axis is damped alone, so maxSpeed limits each component and not the length of the
    // motion; a diagonal move can be faster than maxSpeed.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion holds the half angle: 90 degrees about z gives z = w = 0.7071. The axis may
    // have any length that Normalized() does not treat as zero.
    const float h = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

namespace {
float Wrap360(float a) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the turn added below to become
    // 330.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0
    // and keeps the range half open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() (ZXY order), from the rotation matrix.
    const float sx = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With x near +90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
    // The whole turn is then given to y, with z set to 0. This branch also keeps asin from seeing
    // a value rounded past 1.
    if (std::fabs(sx) >= 0.9999f) {
        ex = std::copysign(kPi / 2, sx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

float Quaternion::ZAngle() const {
    // atan2 gives half the angle, so doubling can reach a full turn either way: a half angle of
    // 135 degrees gives 270, which the loops turn into -90.
    float a = 2.0f * std::atan2(z, w) * kRad2Deg;
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

// Order matters: in a * b, b is applied first and a second.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 q{x, y, z};
    // Rotates without building a matrix: with t = 2(q x v), the result is v + w*t + q x t. This
    // holds only for a unit quaternion.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction, so fall back to no rotation instead of dividing by almost
    // zero.
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the result lies
    // between 0 and 180. The min() below stops rounding above 1 from making acos return NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Of the two signs that describe the same end rotation, take the one nearer to a, so the blend
    // goes the short way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) approaches 0 and the division below loses precision. A
    // straight blend, normalised again, is close enough here, and it also keeps a dot product
    // above 1 away from acos.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float th = std::acos(d);
    const float s0 = std::sin((1 - t) * th) / std::sin(th), s1 = std::sin(t * th) / std::sin(th);
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

void Bounds::Encapsulate(const Bounds& o) {
    // Both corners are computed before *this is replaced, since min() and max() read the current
    // centre and extents. Default bounds are a point at the origin, so growing them always
    // includes the origin.
    const Vector3 mn{std::min(min().x, o.min().x), std::min(min().y, o.min().y), std::min(min().z, o.min().z)};
    const Vector3 mx{std::max(max().x, o.max().x), std::max(max().y, o.max().y), std::max(max().z, o.max().z)};
    *this = FromMinMax(mn, mx);
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            // The first digit is the high one: "80" gives 8 * 16 + 0 = 128.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    // Written only after all digits have passed, so out keeps its old value on failure.
    out = FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

namespace Mathf {
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}
// floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding just outside the range. length must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20. Exactly 180 stays positive.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float PingPong(float t, float length) {
    // One period is there and back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of e^-x, the decay of a critically damped spring over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to maxSpeed * smoothTime is what limits the speed; the default
    // infinite maxSpeed leaves it unchanged.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has passed the real target, whichever side it started from. Landing on
    // the target then leaves a velocity of 0, so the motion does not swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
// nearbyint follows the current rounding mode, whose default sends halves to even; std::round
// would turn 2.5 into 3.
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 8e-6: near 100 it is 1e-4,
    // and values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
}  // namespace Mathf

}  // namespace rt
