/*
 * Turns a box's centre and size into a Bullet shape, a volume and local bounds. The setters report
 * real changes through ShapeChanged, and negative sizes or scales count by their absolute value.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center, this, &BoxCollider::SetCenter);
    v("size", _size, this, &BoxCollider::SetSize);
}

btCollisionShape* BoxCollider::BuildShape(Vector3 scale, Vector3& centre) const {
    centre = Vector3::Scale(_center, scale);
    // Bullet takes half sizes: size 2 at scale -3 gives 3. The floor keeps a flat box from having
    // a zero side.
    const btVector3 half(std::max(1e-4f, std::fabs(_size.x * scale.x) * 0.5f),
                         std::max(1e-4f, std::fabs(_size.y * scale.y) * 0.5f),
                         std::max(1e-4f, std::fabs(_size.z * scale.z) * 0.5f));
    auto* box = new btBoxShape(half);
    // Bullet's margin lies inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(btScalar(0.04), std::min({half.x(), half.y(), half.z()}) * btScalar(0.5)));
    return box;
}

float BoxCollider::Volume(Vector3 scale) const {
    // Has no floor, unlike BuildShape, so a flat box has volume 0.
    return std::fabs(_size.x * scale.x * _size.y * scale.y * _size.z * scale.z);
}

Bounds BoxCollider::LocalBounds() const {
    return {_center, {std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f, std::fabs(_size.z) * 0.5f}};
}

}  // namespace rt
