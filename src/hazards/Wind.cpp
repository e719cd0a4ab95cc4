/*
 * Pushes rigid bodies inside a trigger zone and damages body parts as they enter. Damage is dealt
 * on entry only, while the push is applied on each stay call: Push plus a random part, multiplied
 * by FadeAt.
 */
#include "hazards/Wind.h"

#include "hazards/HazardRun.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace rt {

void Wind::Awake() {
    if (!_collider) _collider = GetComponent<Collider>();
}

void Wind::OnTriggerEnter(Collider& other) {
    // Zero or negative damage turns off the hurting, not the push.
    if (_damage <= 0) return;
    const Rigidbody* body = other.AttachedRigidbody();
    if (DollPart* part = hazard::PartOf(body ? body->GetGameObject() : other.GetGameObject()))
        hazard::Damage(*part, _damage, {hazard::PartPosition(*part)}, 1);
}

Vector3 Wind::Push() const {
    // Turned and scaled with the fan, but not moved by the fan's place in the world.
    const Transform& t = GetTransform();
    return t.TransformDirection(Vector3::Scale(t.LossyScale(), {_force.x, _force.y, 0}));
}

float Wind::FadeAt(Vector3 position) const {
    const Vector3 fan = GetTransform().Position();
    const float d = Vector2::Distance({fan.x, fan.y}, {position.x, position.y});
    const float h = _collider ? _collider->GetBounds().size().y : 0;
    // In a zone 8 high, a body 2 away gets 0.75 and one 8 or more away gets 0. Without a collider
    // or height the result is 0, so nothing is pushed.
    return h > 0 ? 1 - Mathf::Clamp01(d / h) : 0;
}

void Wind::OnTriggerStay(Collider& other) {
    Rigidbody* body = other.AttachedRigidbody();
    if (!body || Time::TimeScale() <= 0) return;
    const float m = _force.Magnitude();
    const float r1 = Random::Range(-1.0f, 1.0f);
    const float r2 = Random::Range(-1.0f, 1.0f);
    // The random part stays in world axes, unturned and unscaled: force (0, 10) with _random 0.1
    // adds up to 1 either way on x and y.
    const Vector3 w = Push() + Vector3{r1 * m * _random, r2 * m * _random, 0};
    body->AddForce(w * FadeAt(other.GetTransform().Position()));
}

RT_REGISTER_COMPONENT(Wind)

}  // namespace rt
