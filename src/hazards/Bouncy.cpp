/*
 * Starts a separate fading push for each contact, so pushes from quick landings overlap.
 */
#include "hazards/Bouncy.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace rt {

void Bouncy::OnCollisionEnter(const Collision& collision) {
    if (!collision.rigidbody || collision.contacts.empty()) return;
    // Not normalized: a landing far from the centre is thrown harder.
    _force = (collision.contacts.front().point - GetTransform().Position()) * _bounceForce;
    StartRoutine(Push(collision.rigidbody, _force));
}

Routine Bouncy::Push(Ref<Rigidbody> body, Vector3 force) {
    for (int i = 0; i < _bounceFrames; ++i) {
        // The body can be destroyed between two steps.
        if (!body) co_return;
        // Five steps push with 1, 0.8, 0.6, 0.4 and 0.2 of the force, 3 times the full force in
        // all.
        body->AddForce(force * (1 - static_cast<float>(i) / static_cast<float>(_bounceFrames)), _forceMode);
        co_await NextPhysicsStep();
    }
}

RT_REGISTER_COMPONENT(Bouncy)

}  // namespace rt
