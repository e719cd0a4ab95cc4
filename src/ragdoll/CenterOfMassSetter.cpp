/*
 * Copies a marker's position to the body on waking.
 */
#include "ragdoll/CenterOfMassSetter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rt {

RT_REGISTER_COMPONENT(CenterOfMassSetter)

void CenterOfMassSetter::Awake() {
    Transform* center = _center.Get();
    if (!center) return;
    // Has to come first: LocalPosition is then relative to this object.
    center->SetParent(&GetTransform());
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetCenterOfMass(center->LocalPosition());
}

}  // namespace rt
