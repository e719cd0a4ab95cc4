/*
 * Turns a centre and a radius into a Bullet sphere, a volume and bounds. Absolute values of radius
 * and scale are used, so a negative radius or a mirrored axis still gives a positive size. The
 * setters ignore an equal value and otherwise report a shape change.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace rt {

RT_REGISTER_COMPONENT(SphereCollider)

namespace {
float MaxScale(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center, this, &SphereCollider::SetCenter);
    v("radius", _radius, this, &SphereCollider::SetRadius);
}

btCollisionShape* SphereCollider::BuildShape(Vector3 scale, Vector3& centre) const {
    centre = Vector3::Scale(_center, scale);
    // The 1e-4 floor keeps a zero radius or scale from giving Bullet a sphere without size. Radius
    // 0.5 at scale (1, -3, 2) gives 1.5.
    return new btSphereShape(std::max(1e-4f, std::fabs(_radius) * MaxScale(scale)));
}

float SphereCollider::Volume(Vector3 scale) const {
    const float r = std::fabs(_radius) * MaxScale(scale);
    return 4.0f / 3.0f * kPi * r * r * r;
}

Bounds SphereCollider::LocalBounds() const {
    const float r = std::fabs(_radius);
    return {_center, {r, r, r}};
}

Bounds SphereCollider::GetBounds() const {
    const Transform& t = GetTransform();
    const float r = std::fabs(_radius) * MaxScale(t.LossyScale());
    return {t.TransformPoint(_center), {r, r, r}};
}

}  // namespace rt
