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
    if (sqr > sqrMinimumExtent) {
        const float length = std::sqrt(sqr);
        for (const RaycastHit& hit : Physics::RaycastAll(previousPosition, d / length, length,
                                                          static_cast<unsigned>(layerMask), QueryTriggers::Ignore)) {
            if (hit.rigidbody == myBody) continue;  // the ray ends inside the body's own new place
            myBody->SetPosition(hit.point - (d / length) * partialExtent);
            break;
        }
    }
    previousPosition = myBody->Position();
}

}  // namespace rt
