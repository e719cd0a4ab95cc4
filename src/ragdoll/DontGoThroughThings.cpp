#include "ragdoll/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace rt {

RT_REGISTER_COMPONENT(DontGoThroughThings)

void DontGoThroughThings::Awake() {
    myBody = GetComponent<Rigidbody>();
    if (!myBody) return;
    previousPosition = myBody->Position();
    _wasKinematic = myBody->IsKinematic();
    if (Collider* c = GetComponent<Collider>()) {
        const Vector3 e = c->GetBounds().extents;
        minimumExtent = std::min({e.x, e.y, e.z});
    }
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::FixedUpdate() {
    if (!myBody) return;
    const Vector3 position = myBody->Position();
    // A posed (kinematic) body is placed, not moved: the first sweep starts where it was put.
    if (myBody->IsKinematic() || _wasKinematic) {
        _wasKinematic = myBody->IsKinematic();
        previousPosition = position;
        return;
    }
    const Vector3 d = position - previousPosition;
    const float sqr = d.SqrMagnitude();
    if (sqr <= sqrMinimumExtent) {  // too short to pass through anything: no ray
        previousPosition = position;
        return;
    }
    const float length = std::sqrt(sqr);
    const Vector3 dir = d / length;
    const unsigned mask = static_cast<unsigned>(layerMask);
    RaycastHit hit;
    bool found = false;
    if (!((mask >> (GetGameObject().Layer() & 31)) & 1u)) {
        found = Physics::Raycast(previousPosition, dir, hit, length, mask, QueryTriggers::Ignore);
    } else {
        // The ray ends inside the body's own new place: look past it.
        for (const RaycastHit& h : Physics::RaycastAll(previousPosition, dir, length, mask, QueryTriggers::Ignore))
            if (h.rigidbody != myBody) {
                hit = h;
                found = true;
                break;
            }
    }
    if (found) myBody->SetPosition(hit.point - dir * partialExtent);
    previousPosition = myBody->Position();
}

}  // namespace rt
