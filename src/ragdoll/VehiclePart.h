#pragma once
// One breakable body of a vehicle (wheels are parts too). When the physics engine breaks its joint
// it throws the crash effect half-way to the body it was joined to, sounds, and scores.
#include <string>

#include "audio/RandomAudio.h"
#include "platform/core/Math.h"
#include "ragdoll/GroundDedector.h"
#include "ragdoll/Vehicle.h"

namespace rt {

class VehiclePart : public GroundDedector {
    RT_COMPONENT(VehiclePart)
public:
    void Fields(FieldVisitor& v) override {
        v("_crashAudio", _crashAudio);
    }
    void Handlers(HandlerList& h) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnJointBreak(float breakForce) override;

    // Replay event: "strength_x;y;z".
    void ShowCrash(const std::string& parameters);

    bool IsBroken() const { return _isBroken; }
    rt::Vehicle* Vehicle() const { return _vehicle.Get(); }
    void SetVehicle(rt::Vehicle* vehicle) { _vehicle = vehicle; }
    const std::string& Path() const { return _path; }

    // The crash strength for a joint broken under force b by a part of this mass.
    static float CrashStrength(float breakForce, float mass);

protected:
    // Emits the named effect at the point of a replay parameter "strength_x;y;z".
    static void ShowEffect(const std::string& particleName, const std::string& parameters);
    static std::string EffectParameter(float strength, Vector3 point);

    std::string _path;

private:
    Vector3 _breakPosition;
    Ref<RandomAudio> _crashAudio;
    Ref<rt::Vehicle> _vehicle;
    bool _isBroken = false;
};

}  // namespace rt
