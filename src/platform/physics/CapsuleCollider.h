#pragma once
// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height is the whole length,
// caps included. Fields: center, radius, height, direction (+ Collider's).
#include "platform/physics/Collider.h"

namespace rt {

class CapsuleCollider final : public Collider {
    RT_COMPONENT(CapsuleCollider)
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    void Fields(FieldVisitor& v) override;
    btCollisionShape* BuildShape(Vector3 scale, Vector3& centre) const override;
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;

private:
    int Axis() const { return _direction >= 0 && _direction <= 2 ? _direction : 1; }
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace rt
