/*
 * Composes a transform's world pose by recursing up to the root and applying each parent's pose to
 * the child's local one.
 */
#include "platform/ui/WorldPose.h"

#include "platform/core/Transform.h"

namespace rt {

WorldPose WorldPose::Of(const Transform& t) {
    WorldPose pose;
    if (const Transform* parent = t.Parent()) {
        const WorldPose up = Of(*parent);
        pose.position = up.Apply(t.LocalPosition());
        // Renormalised at each level, so rounding does not build up along a deep chain.
        pose.rotation = (up.rotation * t.LocalRotation()).Normalized();
        pose.scale = Vector3::Scale(up.scale, t.LocalScale());
    } else {
        pose.position = t.LocalPosition();
        pose.rotation = t.LocalRotation();
        pose.scale = t.LocalScale();
    }
    return pose;
}

Vector3 WorldPose::Inverse(Vector3 world) const {
    // Undoes Apply backwards: position, then rotation, then scale.
    const Vector3 d = rotation.Inverse() * (world - position);
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0, scale.z != 0 ? d.z / scale.z : 0};
}

}  // namespace rt
