#pragma once
// A transform's place in the world, gathered in one walk up the tree, for mapping many local
// points (rectangle corners, mesh vertices). Same result as Transform::TransformPoint, whose
// every call walks the whole chain again for position, rotation and scale.
#include "platform/core/Math.h"

namespace rt {

class Transform;

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};

    static WorldPose Of(const Transform& t);
    Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    Vector2 Apply2(Vector2 local) const { return Vector2(Apply({local.x, local.y, 0})); }
    // Back into local space; an axis of zero scale maps to 0.
    Vector3 Inverse(Vector3 world) const;
};

}  // namespace rt
