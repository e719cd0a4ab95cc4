/*
 * Holds the data layouts and the short inline operations; longer routines are in Math.cpp. The
 * types are small and mostly passed by value, and their == compares floats exactly, so
 * Mathf::Approximately is the choice for computed scalars. Member order is part of the contract,
 * because Reflection.cpp reaches the parts of vectors, quaternions and colours by counting floats
 * from the first one. Blends named Lerp clamp t to 0..1, while the LerpUnclamped ones extrapolate.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours, rects, bounds and scalar helpers.
// Angles in the public API are degrees unless a name says otherwise.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

constexpr float kPi = 3.14159265358979323846f;
// Multiply by this before calling sin or cos and by kRad2Deg after atan2, asin or acos, which work
// in radians.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    // x and y must stay adjacent and in this order, as reflection finds y one float after x.
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less become zero instead of being divided by almost nothing, so
    // the result is not always of length 1.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t outside 0..1 stops at the nearer end, so an overrun timer gives b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    // Reflection.cpp indexes these from &x by axis number, so keep them adjacent and in x, y, z
    // order.
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Explicit because it drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // As in Vector2, a length of 1e-5 or less gives the zero vector. Quaternion::AngleAxis relies
    // on this for its axis.
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign. Right() x Up() gives Forward(): (1,0,0) x (0,1,0) =
    // (0,0,1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    // Goes past the ends: t = 1.5 lands half the distance beyond b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // velocity is both input and output: keep one per moving value, start it at zero and pass the
    // same variable every step.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = INFINITY);
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    // The default is the identity, not all zeros. Reflection.cpp counts from &x here too, so w
    // must stay last.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by z, then x, then y degrees (the usual game-engine Euler order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    // The components are angles about x, y and z, though they are not applied in that order.
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Euler angles in degrees, each in [0, 360), inverse of Euler().
    Vector3 EulerAngles() const;
    // The signed angle about z in degrees, in (-180, 180]; exact for rotations about z only.
    float ZAngle() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // This is the conjugate, which equals the inverse only at unit length; normalise first if the
    // quaternion may have drifted.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    // Compares components, so q and -q differ although they are the same rotation; Angle() gives
    // about 0 for that pair.
    constexpr bool operator==(const Quaternion&) const = default;
    static float Angle(const Quaternion& a, const Quaternion& b);
    // t is clamped to 0..1, and both inputs should be of unit length.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    // Reflection.cpp counts from &r, so keep the r, g, b, a order.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled as well, and nothing is clamped, so sums and products may leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255, not 256, makes 255 map to exactly 1; 128 becomes about 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool FromHex(const char* text, Color& out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    // x and y are the minimum corner as long as width and height are not negative.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All edges count as inside, so two rects that share an edge both contain a point on it. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Bounds {
    Vector3 center;
    // Half the size, measured from the centre: a box 4 wide has extents.x = 2. Negative extents
    // would put min() above max().
    Vector3 extents;
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2; }
    // Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1). mn must not exceed mx
    // on any axis.
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    void Encapsulate(const Bounds& o);
    // The faces count as inside, so default bounds contain just the origin.
    constexpr bool Contains(Vector3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
    }
};

namespace Mathf {
// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The ends may run downwards: InverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Wraps t into 0..length, also for negative t.
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), the rule for every score and coin.
int RoundToInt(float value);
// Separate from the float version so that a double is not narrowed before rounding, which could
// move a value onto or off a half.
int RoundToInt(double value);
bool Approximately(float a, float b);
}  // namespace Mathf

}  // namespace rt
