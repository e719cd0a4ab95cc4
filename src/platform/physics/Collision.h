#pragma once
// What contact callbacks and queries hand to game code. Pointers are valid during the callback (or
// until the next physics step for query results); keep a Ref to hold on to an object longer.
#include <vector>

#include "platform/core/Math.h"

namespace rt {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards the one receiving the callback
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the two overlap
};

// One side's view of a contact between two colliders.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, null for static colliders
    // The other rigid body's object, or the other collider's when it has no rigid body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other side's velocity minus this side's, taken before the step that made the contact,
    // so an impact reports its speed rather than what is left after the bounce.
    Vector3 relativeVelocity;
    Vector3 impulse;  // total contact impulse of the step, on this side
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the rigid body's, or the collider's without one
};

// Whether a query reports trigger colliders.
enum class QueryTriggers {
    UseGlobal = 0,  // Physics::QueriesHitTriggers()
    Ignore = 1,
    Collide = 2,
};

}  // namespace rt
