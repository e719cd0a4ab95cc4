#include "platform/physics/HingeJoint.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

RT_REGISTER_COMPONENT(HingeJoint)

namespace {
constexpr int kZ = 5;  // the 6-dof constraint's rotation about z

float Wrap(float degrees) {
    const float d = std::remainder(degrees, 360.0f);
    return d <= -180.0f ? d + 360.0f : d;
}
}  // namespace

void JointSpring::Fields(FieldVisitor& v) {
    v("spring", spring);
    v("damper", damper);
    v("targetPosition", targetPosition);
}

void JointMotor::Fields(FieldVisitor& v) {
    v("targetVelocity", targetVelocity);
    v("force", force);
    v("freeSpin", freeSpin);
}

void JointLimits::Fields(FieldVisitor& v) {
    v("min", min);
    v("max", max);
}

void HingeJoint::SetUseSpring(bool use) {
    _useSpring = use;
    DrivesChanged();
}

void HingeJoint::SetSpring(const JointSpring& spring) {
    _spring = spring;
    DrivesChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    _useMotor = use;
    DrivesChanged();
}

void HingeJoint::SetMotor(const JointMotor& motor) {
    _motor = motor;
    DrivesChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    DrivesChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    _limits = limits;
    DrivesChanged();
}

void HingeJoint::DrivesChanged() {
    phys::JointRec* rec = Rec();
    if (!rec || !rec->constraint) return;
    ConfigureAxis(*rec->constraint);
    rec->constraint->getRigidBodyA().activate();
    rec->constraint->getRigidBodyB().activate();
}

float HingeJoint::Angle() const {
    if (phys::JointRec* rec = Rec()) {
        rec->constraint->calculateTransforms();
        // Bullet measures the angle the other way round.
        return Wrap(-static_cast<float>(rec->constraint->getAngle(2)) * kRad2Deg);
    }
    return 0;
}

float HingeJoint::Velocity() const {
    if (phys::JointRec* rec = Rec())
        return static_cast<float>(rec->constraint->getRigidBodyB().getAngularVelocity().z() -
                                  rec->constraint->getRigidBodyA().getAngularVelocity().z()) *
               kRad2Deg;
    return 0;
}

void HingeJoint::ConfigureAxis(btGeneric6DofSpring2Constraint& c) const {
    // Lower above upper leaves an axis free; x and y tilts are held by the play plane already.
    // Bullet's angle about z runs clockwise as seen here, so every angle and speed changes sign.
    const bool limited = _useLimits && _limits.min <= _limits.max;
    c.setAngularLowerLimit(btVector3(1, 1, limited ? -_limits.max * kDeg2Rad : 1));
    c.setAngularUpperLimit(btVector3(-1, -1, limited ? -_limits.min * kDeg2Rad : -1));
    c.enableSpring(kZ, _useSpring);
    // Unlimited stiffness: Bullet would otherwise soften stiff springs on light bodies by itself.
    // Damping stays limited, as more than stops the hinge in one step would throw it back.
    c.setStiffness(kZ, _spring.spring, false);
    c.setDamping(kZ, _spring.damper, true);
    c.setEquilibriumPoint(kZ, -Wrap(_spring.targetPosition) * kDeg2Rad);
    c.enableMotor(kZ, _useMotor);
    c.setTargetVelocity(kZ, -_motor.targetVelocity * kDeg2Rad);
    c.setMaxMotorForce(kZ, _motor.force);
}

void HingeJoint::BeforeStep(phys::JointRec& rec) {
    if (!_useMotor || !_motor.freeSpin) return;
    // A free-spinning motor never brakes: off while the hinge already turns faster its way.
    const float v = Velocity();
    const float target = _motor.targetVelocity;
    const bool faster = (target > 0 && v > target) || (target < 0 && v < target);
    rec.constraint->enableMotor(kZ, !faster);
}

void HingeJoint::Fields(FieldVisitor& v) {
    Joint::Fields(v);
    v("useSpring", _useSpring, this, &HingeJoint::SetUseSpring);
    v("spring", _spring, this, &HingeJoint::SetSpring);
    v("useMotor", _useMotor, this, &HingeJoint::SetUseMotor);
    v("motor", _motor, this, &HingeJoint::SetMotor);
    v("useLimits", _useLimits, this, &HingeJoint::SetUseLimits);
    v("limits", _limits, this, &HingeJoint::SetLimits);
}

}  // namespace rt
