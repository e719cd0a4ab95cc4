/*
 * Moves an arrow by setting its transform each frame instead of by physics, until it sticks. Shoot
 * starts the flight, Update moves and steers it, and a contact reaches Attach through the trigger
 * callback or, for an arrow without a body, through a ray. Attach then makes the arrow a physical
 * body joined to what it struck. _isFlying gates all of this, so after a strike further contacts
 * do nothing.
 */
#include "hazards/Arrow.h"

#include <cmath>
#include <string_view>

#include "gameplay/goals/GoalType.h"
#include "hazards/Bomb.h"
#include "hazards/HazardRun.h"
#include "hazards/HazardStats.h"
#include "hazards/Saw.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kRayLength = 1.25f;

template <class T>
T* OnColliderOrBody(const Collider& c) {
    if (T* t = c.GetGameObject().GetComponent<T>()) return t;
    if (Rigidbody* body = c.AttachedRigidbody()) return body->GetGameObject().GetComponent<T>();
    return nullptr;
}
}  // namespace

void Arrow::Awake() {
    _body = GetComponent<Rigidbody>();
    _collider = GetComponent<Collider>();
    // Off until Shoot, so an arrow still waiting in a launcher or turret touches nothing.
    if (_collider) {
        _collider->SetIsTrigger(true);
        _collider->SetEnabled(false);
    }
    _bomb = GetComponent<Bomb>();
}

void Arrow::Start() { _path = ReplayManager::GetObjectPath(GetGameObject()); }

void Arrow::Shoot() {
    if (_collider) _collider->SetEnabled(true);
    const Vector3 p = GetTransform().Position();
    // Kept for Attach and the ray, which take the line from here to the arrow as the flight
    // direction.
    _shootPosition = {p.x, p.y};
    _isFlying = true;
    PlayShootSound();
}

void Arrow::Update() {
    if (!hazard::InPlay() || !_isFlying || (_bomb && _bomb->IsBlowed())) return;
    Transform& t = GetTransform();
    const float dt = Time::DeltaTime();
    t.SetPosition(t.Position() + t.TransformDirection({-1, 0, 0}) * (_speed * dt));

    if (_autoAim) {
        if (Transform* target = hazard::FollowTarget()) {
            const Vector3 p = t.Position();
            const Vector3 q = target->Position();
            // Points from the target to the arrow, because the arrow flies along -x: with the
            // target straight to the right this is 180 degrees, which turns -x to the right.
            const float targetAngle = std::atan2(p.y - q.y, p.x - q.x) * kRadToDeg;
            const float current = t.EulerAngles().z;
            // A fresh velocity each frame: the turn eases in again every frame.
            float velocity = 0;
            // Adding the angle difference takes the short way round: from 350 to 10 degrees it
            // aims for 370, not back through 340. The default speed of 5 gives a smoothing time of
            // 0.2 s.
            const float z = Mathf::SmoothDamp(current, current + Mathf::DeltaAngle(current, targetAngle), velocity,
                                              1 / _autoAimSpeed, dt);
            t.SetEulerAngles({0, 0, z});
        }
    }

    if (!_body) {
        const Vector3 p = t.Position();
        const Vector3 dir = (p - Vector3{_shootPosition.x, _shootPosition.y, 0}).Normalized();
        // Only colliders without a body count here; those with one are left to OnTriggerEnter.
        if (Physics::Raycast(p, dir, _hit, kRayLength, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore) &&
            _hit.collider && !_hit.collider->AttachedRigidbody())
            Attach(*_hit.collider);
    }
}

void Arrow::OnTriggerEnter(Collider& other) {
    if (_isFlying) Attach(other);
}

// Attach asks this before it changes anything, so an ignored contact leaves the arrow flying.
bool Arrow::PassesThrough(const Collider& other) const {
    const GameObject& go = other.GetGameObject();
    if (other.IsTrigger()) return true;
    if (std::string_view(go.Name()).starts_with("arrow")) return true;
    if (go.Layer() == GetGameObject().Layer()) return true;
    if (hazard::IsWheel(go) || (other.AttachedRigidbody() && hazard::IsWheel(other.AttachedRigidbody()->GetGameObject())))
        return true;
    return OnColliderOrBody<Saw>(other) != nullptr;
}

void Arrow::Attach(Collider& other) {
    if (!_isFlying || PassesThrough(other)) return;
    Transform& t = GetTransform();

    // A struck bomb goes off at once, and the arrow is moved far down instead of being joined to
    // it.
    if (Bomb* bomb = OnColliderOrBody<Bomb>(other)) {
        bomb->Blow(0);
        t.SetPosition(t.Position() + Vector3{0, -1000, 0});
        _isFlying = false;
        return;
    }
    if (_bomb) _bomb->BlowDelayed();

    GameObject& go = GetGameObject();
    go.SetLayer(other.GetGameObject().Layer());
    if (_collider) _collider->SetIsTrigger(false);
    if (!_body) _body = &go.AddComponent<Rigidbody>();
    _body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    _body->SetIsKinematic(false);
    _body->SetUseGravity(true);
    _body->SetMass(_mass);

    Rigidbody* target = other.AttachedRigidbody();
    auto& joint = go.AddComponent<FixedJoint>();
    if (target) joint.SetConnectedBody(target);
    joint.SetBreakForce(_breakForce);
    joint.SetBreakTorque(_breakForce);

    const Vector3 p = t.Position();
    const Vector2 d = (Vector2{p.x, p.y} - _shootPosition).Normalized();
    // With the default values the push is 100 * 1 * 200 = 20000.
    if (target) target->AddForce(Vector3{d.x, d.y, 0} * (100 * _forceMultiplier * _speed));

    const GameObject& struck = target ? target->GetGameObject() : other.GetGameObject();
    if (DollPart* part = hazard::PartOf(struck)) {
        // Default speed and multiplier give 200 * 1 = 200 damage; a fraction is cut off.
        hazard::Damage(*part, static_cast<int>(_speed * _damageMultiplier), {hazard::PartPosition(*part)}, 1);
        ++HazardStats::Current().arrowHits;
        hazard::AddGoalProgress(GoalType::Arrows);
    }
    _isFlying = false;
    PlayHitSound();
}

void Arrow::PlayShootSound() {
    if (_shootSound) _shootSound->Play();
    hazard::RecordEvent(_path, "PlayShootSound");
}

void Arrow::PlayHitSound() {
    if (_hitSound) _hitSound->Play();
    hazard::RecordEvent(_path, "PlayHitSound");
}

RT_REGISTER_COMPONENT(Arrow)

}  // namespace rt
