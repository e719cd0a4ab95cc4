#pragma once
// A hinge about the world z axis through the anchor. Angles in degrees, measured from the pose at
// which the joint was first linked, positive counter-clockwise (own body relative to the connected
// one). The spring pulls towards targetPosition (torque = spring x angle error in radians - damper x
// relative angular velocity); the motor drives the relative spin towards targetVelocity with at most
// `force`, and with freeSpin it only ever speeds the hinge up, never brakes it.
// Reflected fields: useSpring, spring {spring, damper, targetPosition}, useMotor,
// motor {targetVelocity, force, freeSpin}, useLimits, limits {min, max} (+ Joint's).
#include "platform/physics/Joint.h"

namespace rt {

struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;  // degrees
    void Fields(FieldVisitor& v);
};

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;
    bool freeSpin = false;
    void Fields(FieldVisitor& v);
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
    void Fields(FieldVisitor& v);
};

class HingeJoint final : public Joint {
    RT_COMPONENT(HingeJoint)
public:
    bool UseSpring() const { return _useSpring; }
    void SetUseSpring(bool use);
    const JointSpring& Spring() const { return _spring; }
    void SetSpring(const JointSpring& spring);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    const JointMotor& Motor() const { return _motor; }
    void SetMotor(const JointMotor& motor);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    const JointLimits& Limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);

    // Current angle in (-180, 180] and relative spin in degrees per second.
    float Angle() const;
    float Velocity() const;

    void Fields(FieldVisitor& v) override;
    void ConfigureAxis(btGeneric6DofSpring2Constraint& c) const override;
    void BeforeStep(phys::JointRec& rec) override;

private:
    void DrivesChanged();

    bool _useSpring = false;
    JointSpring _spring;
    bool _useMotor = false;
    JointMotor _motor;
    bool _useLimits = false;
    JointLimits _limits;
};

}  // namespace rt
