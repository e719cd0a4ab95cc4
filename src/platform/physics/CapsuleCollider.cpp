/*
 * Turns a capsule's centre, radius, height and direction into a Bullet shape, a volume and local
 * bounds. BuildShape and Volume scale the sizes by the same rule and must stay in step; a
 * direction outside 0 to 2 is treated as y by way of Axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(CapsuleCollider)

namespace {
float Part(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

void CapsuleCollider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis == _direction) return;
    _direction = axis;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center, this, &CapsuleCollider::SetCenter);
    v("radius", _radius, this, &CapsuleCollider::SetRadius);
    v("height", _height, this, &CapsuleCollider::SetHeight);
    v("direction", _direction, this, &CapsuleCollider::SetDirection);
}

btCollisionShape* CapsuleCollider::BuildShape(Vector3 scale, Vector3& centre) const {
    centre = Vector3::Scale(_center, scale);
    const int axis = Axis();
    // The radius follows the larger scale of the two axes across the capsule: for y these are z
    // and x, since (1 + 1) % 3 is 2 and (1 + 2) % 3 is 0. Height 2 with radius 0.5 leaves a
    // straight part of 1; a height below 1 leaves 0, a sphere.
    const float r = std::max(1e-4f, std::fabs(_radius) * std::max(std::fabs(Part(scale, (axis + 1) % 3)),
                                                                   std::fabs(Part(scale, (axis + 2) % 3))));
    // The height includes both caps; Bullet's counts only the straight part.
    const float straight = std::max(0.0f, std::fabs(_height * Part(scale, axis)) - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, straight);
    if (axis == 2) return new btCapsuleShapeZ(r, straight);
    return new btCapsuleShape(r, straight);
}

float CapsuleCollider::Volume(Vector3 scale) const {
    const int axis = Axis();
    const float r = std::fabs(_radius) * std::max(std::fabs(Part(scale, (axis + 1) % 3)), std::fabs(Part(scale, (axis + 2) % 3)));
    const float straight = std::max(0.0f, std::fabs(_height * Part(scale, axis)) - 2 * r);
    // A cylinder plus the two caps as one sphere: radius 0.5 and straight 1 give about 0.785 +
    // 0.524 = 1.309.
    return kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
}

Bounds CapsuleCollider::LocalBounds() const {
    const float r = std::fabs(_radius);
    // Never less than the radius, so a too short capsule gets the bounds of its sphere.
    const float half = std::max(r, std::fabs(_height) * 0.5f);
    Vector3 e(r, r, r);
    (Axis() == 0 ? e.x : Axis() == 1 ? e.y : e.z) = half;
    return {_center, e};
}

}  // namespace rt
