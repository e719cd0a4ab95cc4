#pragma once
// A vehicle part on a hinge axle: the motor drives it, the spring brakes it. Its sharp and blurred
// pictures cross-fade with its spin, and it throws dust when it spins on the ground.
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/VehiclePart.h"

namespace rt {

class VehicleWheel : public VehiclePart {
    RT_COMPONENT(VehicleWheel)
public:
    void Fields(FieldVisitor& v) override {
        VehiclePart::Fields(v);
        v("_torqueCoefficient", _torqueCoefficient);
        v("_normal", _normal);
        v("_blured", _blured);
        v("_blurSpeed", _blurSpeed);
        v("_particleName", _particleName);
        v("_angularSpeed", _angularSpeed);
    }
    void Handlers(HandlerList& h) override;

    void Awake() override;
    void Update() override;
    void OnCollisionStay(const Collision& collision) override;

    // Brake spring from torque, and the motor when this wheel is driven.
    void SetUp(float torque, int speed);
    // Replay event: "strength_x;y;z".
    void ShowDust(const std::string& parameters);

    float TorqueCoefficient() const { return _torqueCoefficient; }
    bool IsDriven() const { return _torqueCoefficient > 0; }
    HingeJoint* AxleJoint() const { return _axleJoint.Get(); }
    // Radians per second about z.
    float AngularSpeed() const;
    // 1 while rolling without skidding, below 1 while spinning faster than it moves.
    float Grip() const;

private:
    Ref<Rigidbody> _body;
    Ref<SphereCollider> _sphereCollider;
    Ref<HingeJoint> _axleJoint;
    Color _normalColor, _normalColorAlpha, _bluredColor, _bluredColorAlpha;
    float _torqueCoefficient = 0;
    Ref<SpriteRenderer> _normal, _blured;
    int _blurSpeed = 10;
    std::string _particleName = "wheeldust";
    float _angularSpeed = 0;
};

}  // namespace rt
