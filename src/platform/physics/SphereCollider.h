#pragma once
// A sphere: centre and radius in local space; the largest scale axis scales the radius.
// Fields: center, radius (+ Collider's).
#include "platform/physics/Collider.h"

namespace rt {

class SphereCollider final : public Collider {
    RT_COMPONENT(SphereCollider)
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;
    btCollisionShape* BuildShape(Vector3 scale, Vector3& centre) const override;
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;
    Bounds GetBounds() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace rt
