#pragma once
// A box: centre and size in the object's local space. Fields: center, size (+ Collider's).
#include "platform/physics/Collider.h"

namespace rt {

class BoxCollider final : public Collider {
    RT_COMPONENT(BoxCollider)
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    void Fields(FieldVisitor& v) override;
    btCollisionShape* BuildShape(Vector3 scale, Vector3& centre) const override;
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

}  // namespace rt
