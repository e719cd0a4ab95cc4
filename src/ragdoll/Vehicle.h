#pragma once
// A ride for the ragdoll: breakable parts joined by joints, motor-driven wheels, an optional push
// body shoved at the start and an optional move body pushed for the whole run. It drives itself
// with the launch power, or under gas and brake in manual mode.
#include <string>
#include <vector>

#include "app/BaseShopElement.h"
#include "audio/EngineAudio.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

namespace rt {

class DollPose;
class VehiclePart;
class VehicleWheel;

class Vehicle : public BaseShopElement {
    RT_COMPONENT(Vehicle)
public:
    void Fields(FieldVisitor& v) override {
        BaseShopElement::Fields(v);
        v("_speed", _speed);
        v("_maxTorque", _maxTorque);
        v("_addDollHoldersBreakForce", _addDollHoldersBreakForce);
        v("_dollPoseStrength", _dollPoseStrength);
        v("_pushBody", _pushBody);
        v("_pushBodyForce", _pushBodyForce);
        v("_moveBody", _moveBody);
        v("_moveBodyForce", _moveBodyForce);
        v("_crashParticleName", _crashParticleName);
        v("_engineAudio", _engineAudio);
        v("_moveBodyAudio", _moveBodyAudio);
        v("_engineAudioValue", _engineAudioValue);
        v("_moveBodyAudioValue", _moveBodyAudioValue);
    }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Once, when the run starts: power in [0, 1] from the power bar (1 from the first gas press).
    void StartSimulate(float dismountPower, bool isManualMode);
    // Pushes every part that is still on.
    void AddForce(float forceX, float forceY);
    int GetBrokenPartsCount() const;

    // Automatic mode: the launch power. Manual mode: +1 gas, 0 coast, -1 brake.
    float DismountPower = 0;

    int AddDollHoldersBreakForce() const { return _addDollHoldersBreakForce; }
    // Multiplier of the character's springs while it rides.
    float DollPoseStrength() const { return _dollPoseStrength; }
    const std::string& CrashParticleName() const { return _crashParticleName; }
    rt::EngineAudio* EngineAudio() const { return _engineAudio.Get(); }
    rt::EngineAudio* MoveBodyAudio() const { return _moveBodyAudio.Get(); }
    bool IsManualMode() const { return _isManualMode; }
    bool IsEngineBroken() const { return _engineBroken; }
    float EngineAudioValue() const { return _engineAudioValue; }
    const std::vector<VehicleWheel*>& Wheels() const { return _wheels; }
    const std::vector<VehicleWheel*>& TorquedWheels() const { return _torquedWheels; }
    const std::vector<VehiclePart*>& Parts() const { return _parts; }
    // From "Poses/" + name + "/", in file name order: replays refer to them by index.
    const std::vector<DollPose*>& Poses() const { return _poses; }

private:
    Routine Push(Vector3 force);

    std::vector<VehicleWheel*> _wheels;
    std::vector<VehicleWheel*> _torquedWheels;
    std::vector<VehicleWheel*> _notBrokentorquedWheels;
    std::vector<VehiclePart*> _parts;
    bool _engineBroken = false;
    bool _isManualMode = false;
    int _speed = 100;
    int _maxTorque = 20;
    int _addDollHoldersBreakForce = 0;
    float _dollPoseStrength = 1;
    Ref<Rigidbody> _pushBody;
    Vector2 _pushBodyForce;
    Ref<Rigidbody> _moveBody;
    Vector2 _moveBodyForce;
    std::string _crashParticleName = "Crash";
    Ref<rt::EngineAudio> _engineAudio, _moveBodyAudio;
    float _engineAudioValue = 0, _moveBodyAudioValue = 0;
    std::vector<DollPose*> _poses;
};

}  // namespace rt
