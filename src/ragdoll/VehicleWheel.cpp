/*
 * Drives, brakes and draws a wheel, and makes it throw dust when it skids. Awake caches the body,
 * sphere, hinge and picture colours; the vehicle then calls SetUp at the start of the run and
 * later only switches the motor and spring on and off. Update blends the pictures by spin, and
 * OnCollisionStay uses Grip to decide on dust, which is recorded so that ShowDust can repeat it.
 */
#include "ragdoll/VehicleWheel.h"

#include <cmath>

#include "gameplay/Game.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/Ground.h"
#include "replay/ReplayManager.h"

namespace rt {

void VehicleWheel::Handlers(HandlerList& h) {
    // Keeps the inherited crash handler, so a wheel that broke off can replay that event too.
    VehiclePart::Handlers(h);
    h.Add("ShowDust", this, &VehicleWheel::ShowDust);
}

void VehicleWheel::Awake() {
    // Must run for the ground links and the break position, which the base class sets up.
    VehiclePart::Awake();
    _body = GetComponent<Rigidbody>();
    _sphereCollider = GetComponent<SphereCollider>();
    _axleJoint = GetComponent<HingeJoint>();
    if (_normal && _blured) {
        _normalColor = _normal->GetColor();
        // Same colour with zero alpha: fading towards it changes only the opacity, with no shift
        // in tint.
        _normalColorAlpha = {_normalColor.r, _normalColor.g, _normalColor.b, 0};
        _bluredColor = _blured->GetColor();
        _bluredColorAlpha = {_bluredColor.r, _bluredColor.g, _bluredColor.b, 0};
    }
}

void VehicleWheel::SetUp(float torque, int speed) {
    HingeJoint* joint = _axleJoint.Get();
    if (!joint) return;
    const float c = _torqueCoefficient;
    // The spring is the brake: off until the player brakes.
    joint->SetUseSpring(false);
    // With coefficient 0.5, torque 20 and speed 100 the spring is 100 and the motor gets target
    // -6000 and torque 10. A coefficient of 0 gives a zero spring and no motor.
    joint->SetSpring({c * torque * 10, 0, 0});
    if (c <= 0) return;
    joint->SetMotor({-60.0f * speed, c * torque, true});
    joint->SetUseMotor(true);
}

float VehicleWheel::AngularSpeed() const {
    const Rigidbody* body = _body.Get();
    return body ? body->AngularVelocity().z : 0.0f;
}

float VehicleWheel::Grip() const {
    const Rigidbody* body = _body.Get();
    const SphereCollider* sphere = _sphereCollider.Get();
    // Without a body or sphere there is nothing to compare, and 1 means no skid, so no dust
    // follows.
    if (!body || !sphere) return 1;
    const float rim = std::fabs(AngularSpeed() * sphere->Radius());
    // A wheel at rest neither rolls nor skids.
    if (rim <= 0) return 1;
    // At 20 radians per second and radius 0.5 the rim moves at 10; a body speed of 5 then gives
    // 0.5. A wheel sliding faster than it turns gives more than 1.
    return body->Velocity().Magnitude() / rim;
}

void VehicleWheel::Update() {
    SpriteRenderer* normal = _normal.Get();
    SpriteRenderer* blured = _blured.Get();
    if (!normal || !blured) return;
    const Rigidbody* body = _body.Get();
    float omega = _angularSpeed;
    // In a replay the wheel is kinematic and the replay writes its spin.
    if (body && !body->IsKinematic()) {
        omega = AngularSpeed();
        _angularSpeed = omega;
    }
    // With _blurSpeed 10, a spin of 5 gives b = 1: the blurred picture is fully in and the sharp
    // one still opaque. Only then does the sharp one fade, vanishing at 10, so the wheel never
    // looks see-through in between.
    const float b = std::fabs(omega) / (_blurSpeed * 0.5f);
    normal->SetColor(Color::Lerp(_normalColor, _normalColorAlpha, Mathf::Clamp01(b - 1)));
    blured->SetColor(Color::Lerp(_bluredColorAlpha, _bluredColor, Mathf::Clamp01(b)));
}

void VehicleWheel::OnCollisionStay(const Collision& collision) {
    // Stay contacts repeat while the wheel touches, so undriven wheels and stopped time are ruled
    // out first.
    if (!IsDriven() || collision.contacts.empty() || Time::TimeScale() <= 0) return;
    const float g = Grip();
    if (g > 0.95f || !collision.gameObject || !collision.gameObject->GetComponent<Ground>()) return;
    ParticleElement* fx = ParticlesManager::Get(_particleName);
    // Dust needs a grip below 0.8.
    if (!fx || g >= 0.8f) return;
    const Rigidbody* body = _body.Get();
    const float mass = body ? body->Mass() : 0.0f;
    // Grip 0.5, relative speed 10.7 and mass 2 give 0.5 * (10 + 2) / 20 = 0.3; the speed loses its
    // fraction first.
    const float s = (1 - g) * (static_cast<float>(static_cast<int>(collision.relativeVelocity.Magnitude())) + mass) / 20;
    const Vector3 point = collision.contacts.front().point;
    fx->Emit(point, 0, s);
    Game* game = Game::Instanse;
    if (game && game->ReplayManager() && game->ReplayManager()->IsRecording())
        game->ReplayManager()->AddEvent(_path, "ShowDust", EffectParameter(s, point));
}

void VehicleWheel::ShowDust(const std::string& parameters) { ShowEffect(_particleName, parameters); }

RT_REGISTER_COMPONENT(VehicleWheel)

}  // namespace rt
