/*
 * Runs a vehicle from launch to wreck. Awake collects poses and parts; StartSimulate relies on
 * that list to free the bodies, then sets up the wheels and starts the shove. After that
 * FixedUpdate turns DismountPower into force on the move body and, in manual mode, into motor and
 * brake switches, while Update derives the sound values from wheel spin and body speed. Broken
 * parts and wheels stay in their lists, so loops that need working ones test IsBroken.
 */
#include "ragdoll/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "audio/EngineAudio.h"
#include "gameplay/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/VehiclePart.h"
#include "ragdoll/VehicleWheel.h"

namespace rt {

namespace {
constexpr int kPushSteps = 10;

// An instantiated object carries a suffix its pose folder lacks: "Bike(Clone)" must look up
// "Bike".
std::string CatalogName(const std::string& objectName) {
    const std::string clone = "(Clone)";
    std::string name = objectName;
    if (const size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}
}  // namespace

void Vehicle::Awake() {
    for (GameObject* go : Resources::LoadAll("Poses/" + CatalogName(Name()) + "/"))
        if (DollPose* pose = go->GetComponent<DollPose>()) _poses.push_back(pose);
    for (VehiclePart* part : GetGameObject().GetComponentsInChildren<VehiclePart>(true)) {
        part->SetVehicle(this);
        _parts.push_back(part);
    }
}

void Vehicle::StartSimulate(float dismountPower, bool isManualMode) {
    DismountPower = dismountPower;
    _isManualMode = isManualMode;
    for (VehiclePart* part : _parts)
        if (Rigidbody* body = part->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
    for (VehicleWheel* wheel : GetGameObject().GetComponentsInChildren<VehicleWheel>()) {
        // A quarter of the torque is given at zero power and the rest grows with it. With the
        // default maximum of 20, power 0.5 gives 5 + 7.5 = 12.5, then varied by up to a tenth for
        // each wheel.
        const float torque = Random::Range(0.9f, 1.1f) *
                             (0.25f * _maxTorque + 0.75f * _maxTorque * Mathf::Clamp01(DismountPower));
        wheel->SetUp(torque, _speed);
        _wheels.push_back(wheel);
        // Tested after SetUp, because that call switches the motor on for a driven wheel.
        if (wheel->AxleJoint() && wheel->AxleJoint()->UseMotor()) _torquedWheels.push_back(wheel);
    }
    if (Rigidbody* push = _pushBody.Get()) {
        push->SetIsKinematic(false);
        StartRoutine(Push(DismountPower * Vector3(_pushBodyForce.x, _pushBodyForce.y, 0)));
    }
}

// The shove fades from the full force to a tenth of it over ten steps.
Routine Vehicle::Push(Vector3 force) {
    for (int i = 0; i < kPushSteps; ++i) {
        // Resumed just before the step, so each share lands in a step of its own.
        co_await NextPhysicsStep();
        // The shares run 1.0, 0.9 and so on down to 0.1, so the body receives 5.5 times the force
        // in all. It is fetched again on each step because it may be gone by the time the routine
        // resumes.
        if (Rigidbody* push = _pushBody.Get()) push->AddForce(force * (1.0f - static_cast<float>(i) / kPushSteps));
    }
}

void Vehicle::FixedUpdate() {
    if (!Game::Instanse) return;
    if (Rigidbody* move = _moveBody.Get())
        move->AddRelativeForce(DismountPower * Vector3(_moveBodyForce.x, _moveBodyForce.y, 0));
    // In automatic mode the motors and springs stay as SetUp left them.
    if (!_isManualMode) return;
    for (VehicleWheel* wheel : _wheels) {
        HingeJoint* joint = wheel->AxleJoint();
        if (wheel->IsBroken() || !joint) continue;
        if (wheel->IsDriven()) {
            const bool gas = DismountPower > 0;
            // Gas, coast and brake exclude each other through the sign of the power: at 0 both
            // motor and spring are off. The joint is written only when its state changes.
            if (joint->UseMotor() != gas) joint->SetUseMotor(gas);
        }
        const bool brake = DismountPower < 0;
        if (joint->UseSpring() != brake) joint->SetUseSpring(brake);
    }
}

void Vehicle::Update() {
    if (rt::EngineAudio* engine = _engineAudio.Get()) {
        // This is the value from the previous Update, or the initial one; the new value is worked
        // out further down.
        engine->SetValue(_engineAudioValue);
        engine->SetIsMuted(_engineAudioValue <= 0);
    }
    if (Rigidbody* move = _moveBody.Get(); move && _moveBodyAudio) {
        _moveBodyAudio->SetValue(_moveBodyAudioValue);
        _moveBodyAudio->SetIsMuted(_moveBodyAudioValue <= 0);
        const float force = _moveBodyForce.Magnitude();
        // A speed of 5 under a force of 500 gives 5 * 100 / 500 = 1. The force test also prevents
        // a division by zero.
        _moveBodyAudioValue = move->IsKinematic() || force <= 0 ? 0.0f : move->Velocity().Magnitude() * 100 / force;
    }
    if (!_engineAudio || _engineBroken || _torquedWheels.empty()) return;
    _notBrokentorquedWheels.clear();
    for (VehicleWheel* wheel : _torquedWheels)
        if (!wheel->IsBroken()) _notBrokentorquedWheels.push_back(wheel);
    if (_notBrokentorquedWheels.empty()) {
        // The engine went with its last driven wheel, for good.
        _engineBroken = true;
        _engineAudioValue = 0;
        return;
    }
    // Motor targets are negative for a positive _speed, so the lowest signed speed in front
    // belongs to the wheel spinning fastest in the driving direction.
    std::stable_sort(_notBrokentorquedWheels.begin(), _notBrokentorquedWheels.end(),
                     [](const VehicleWheel* a, const VehicleWheel* b) { return a->AngularSpeed() < b->AngularSpeed(); });
    const VehicleWheel* wheel = _notBrokentorquedWheels.front();
    const float target = wheel->AxleJoint() ? wheel->AxleJoint()->Motor().targetVelocity : 0.0f;
    // With _speed 100 the target is -6000, so a wheel at -50 gives -50 * 60 / -6000 = 0.5. A wheel
    // turning backwards gives a negative value, which mutes the engine.
    _engineAudioValue = target != 0 ? wheel->AngularSpeed() * 60 / target : 0.0f;
}

void Vehicle::AddForce(float forceX, float forceY) {
    for (VehiclePart* part : _parts)
        if (!part->IsBroken())
            if (Rigidbody* body = part->GetComponent<Rigidbody>()) body->AddForce({forceX, forceY, 0});
}

int Vehicle::GetBrokenPartsCount() const {
    // Parts are not removed when they break and their flag is not reset, so this count does not
    // fall during a run.
    return static_cast<int>(std::count_if(_parts.begin(), _parts.end(), [](const VehiclePart* p) { return p->IsBroken(); }));
}

RT_REGISTER_COMPONENT(Vehicle)

}  // namespace rt
