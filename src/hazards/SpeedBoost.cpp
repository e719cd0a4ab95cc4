#include "hazards/SpeedBoost.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "ragdoll/VehiclePart.h"

namespace rt {

void SpeedBoost::OnTriggerEnter(Collider& other) {
    Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    const VehiclePart* part = body->GetGameObject().GetComponent<VehiclePart>();
    if (!part || part->IsBroken()) return;
    // Heavier parts get more, so a whole vehicle speeds up alike. The boost's place in the world
    // does not add to the shove.
    const Transform& t = GetTransform();
    const Vector3 local{_force * 5 + body->Mass() * 2000, 0, 0};
    body->AddForce(t.TransformDirection(Vector3::Scale(t.LossyScale(), local)));
}

RT_REGISTER_COMPONENT(SpeedBoost)

}  // namespace rt
