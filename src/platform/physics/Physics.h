#pragma once
// The physics layer in one include: rigid bodies, colliders, joints, and the queries and settings
// of the world. Layers and which pairs of them collide come from
// assets/ProjectSettings/Physics.json; queries test every layer in their mask, whatever that
// table says.
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rt {

class Physics {
public:
    static constexpr unsigned kAllLayers = ~0u;
    // Every layer but "Ignore Raycast" (2).
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // Whether queries report triggers when not told otherwise (on by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layer pairs that never touch (from the settings file, changeable at run time).
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Bit mask of the layers that layer collides with.
    static unsigned CollisionMask(int layer);

    // Colliders in a layer of the mask that touch or lie inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, unsigned layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The nearest collider the ray meets within maxDistance; colliders the ray starts in are not met.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        unsigned layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        unsigned layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                              unsigned layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace rt
