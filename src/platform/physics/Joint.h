#pragma once
// Base of the joints. A joint links the rigid body on its own object to its connected body (or to
// the world when none is set). The anchor is a point in the own object's local space; the connected
// anchor is the same point in the connected object's space, taken when the joint is first linked
// unless set by hand. Joined bodies do not collide with each other unless enableCollision is on.
// After every step the force and torque the joint carried are checked against breakForce and
// breakTorque: a joint that exceeds one breaks, leaves the world at once (the bodies collide again),
// sends OnJointBreak(value) to its object's components once (the force it carried, or the torque
// when that is what broke it) and is destroyed at the end of the frame: IsBroken() at once,
// GetComponent finds it no more, and a Ref to it reads null after the frame.
// Reflected fields: connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor,
// breakForce, breakTorque, enableCollision.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

class btGeneric6DofSpring2Constraint;

namespace rt {

namespace phys {
struct JointRec;
}

class Joint : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 local);
    Vector3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector3 local);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force) { _breakForce = force; }
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque) { _breakTorque = torque; }
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // The rigid body on this object (the joint does nothing without one).
    Rigidbody* Body() const;
    // Broken by force or torque; the component is on its way out.
    bool IsBroken() const { return _broken; }
    // True while the joint holds its bodies in the world.
    bool IsLinked() const { return _rec != nullptr; }
    // Force and torque (about the anchor) the joint applied to its own body in the last step.
    Vector3 CurrentForce() const { return _currentForce; }
    Vector3 CurrentTorque() const { return _currentTorque; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics module.
    // Sets up the rotation about z (free with drives for hinges, locked for fixed joints).
    virtual void ConfigureAxis(btGeneric6DofSpring2Constraint& c) const = 0;
    // Called before each step while linked (hinge motors that spin freely).
    virtual void BeforeStep(phys::JointRec&) {}
    phys::JointRec* Rec() const { return _rec; }
    bool InWorldFlag() const { return _registered; }
    // A connected body was given: while it is missing the joint waits rather than hold to the world.
    bool WantsConnectedBody() const { return _connectedSet; }
    void SetRec(phys::JointRec* rec) { _rec = rec; }
    void MarkBroken(Vector3 force, Vector3 torque);
    void SetFeedback(Vector3 force, Vector3 torque) {
        _currentForce = force;
        _currentTorque = torque;
    }
    // Where the joint was first linked: the connected anchor, the world anchor (no connected body)
    // and the angle of the own body relative to the other side, in degrees.
    bool HasReference() const { return _hasReference; }
    void SetReference(Vector3 connectedAnchor, Vector3 worldAnchor, float angle, const Rigidbody* with);
    Vector3 WorldAnchorReference() const { return _worldAnchor; }
    float ReferenceAngle() const { return _referenceAngle; }
    const Rigidbody* ReferenceBody() const { return _referenceBody; }

protected:
    Joint() = default;
    // The link must be made again (its bodies or anchors changed).
    void Relink();

private:
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    float _breakForce = kUnbreakable;
    float _breakTorque = kUnbreakable;
    bool _enableCollision = false;

    bool _broken = false;
    bool _registered = false;
    bool _connectedSet = false;
    bool _hasReference = false;
    Vector3 _worldAnchor;
    float _referenceAngle = 0;
    const Rigidbody* _referenceBody = nullptr;
    Vector3 _currentForce, _currentTorque;
    phys::JointRec* _rec = nullptr;
};

}  // namespace rt
