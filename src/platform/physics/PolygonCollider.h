#pragma once
// A convex polygon in the object's x-y plane, extruded along z by depth and centred on z = 0.
// Points that do not form a convex outline give their convex hull. Fields: points, depth
// (+ Collider's).
#include <vector>

#include "platform/physics/Collider.h"

namespace rt {

class PolygonCollider final : public Collider {
    RT_COMPONENT(PolygonCollider)
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    float Depth() const { return _depth; }
    void SetDepth(float depth);

    void Fields(FieldVisitor& v) override;
    btCollisionShape* BuildShape(Vector3 scale, Vector3& centre) const override;
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    float _depth = 1.0f;
};

}  // namespace rt
