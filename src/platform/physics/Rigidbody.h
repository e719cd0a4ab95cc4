#pragma once
// A rigid body. Dynamic bodies stay in their plane (no motion along z, rotation about z only);
// kinematic bodies follow their transform, and MovePosition/MoveRotation move them with a velocity
// so that they push what they touch. Angular velocity is in radians per second.
// Reflected fields: mass, drag, angularDrag, useGravity, isKinematic, interpolation, keepAwake,
// maxAngularVelocity, centerOfMass, automaticCenterOfMass (writes by name go through the setters).
//
// From a JSON template to Bullet, in four steps:
//  1. load: TemplateLoader (TemplateLoader.cpp, Builder::ReadValue) fills the fields of a detached
//     copy; Instantiate (Instantiate.cpp, CloneDetached) copies them. Nothing is in a world yet.
//  2. wake: the object joins a live scene (Engine::Wake); Rigidbody::OnEnable and
//     Collider::OnEnable mark themselves dirty with the scene's world (PhysicsWorld::Impl::MarkDirty).
//  3. flush: before the next step, query or read of a built value, PhysicsWorld::Impl::Flush
//     (WorldBuild.cpp) settles which colliders belong to which body (ResolveBody, ResolveCollider),
//     then rebuilds every dirty object (Rebuild) and links the joints (BuildJoint, WorldJoints.cpp).
//  4. build: PhysicsWorld::Impl::BuildBody makes the btCollisionShape (one per collider, a compound
//     when there are several), the btRigidBody with mass and inertia (zero when kinematic), locks it
//     to the play plane (ApplyBodySettings) and adds it to the btDiscreteDynamicsWorld (AddToWorld).
// A setter on a built body changes it in place (BodySettingsChanged) or marks it dirty again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

namespace rt {

namespace phys {
struct PhysObject;
}

enum class RigidbodyInterpolation {
    None = 0,
    Interpolate = 1,  // the transform shows a pose between the last two steps (smooth, one step late)
    Extrapolate = 2,  // the transform shows the last pose moved on by the velocity
};

class Rigidbody final : public Component {
    RT_COMPONENT(Rigidbody)
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
    // Never put to sleep while this is on.
    bool KeepAwake() const { return _keepAwake; }
    void SetKeepAwake(bool keepAwake);
    // Spin is capped at this many radians per second.
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

    // Centre of mass in the object's local space (a point, like TransformPoint takes); the centre of
    // the colliders until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The body's pose; setting it teleports the body (and its transform) at once.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic bodies travel there during the next step, pushing what is in the way; dynamic
    // bodies are put there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `position` (lowered by upwardsModifier for the direction, which lifts what it
    // throws), fading linearly to nothing at `radius`; nothing beyond it. Radius 0: full force at any
    // distance.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics module.
    phys::PhysObject* Object() const { return _object; }
    void SetObject(phys::PhysObject* object) { _object = object; }
    bool InWorld() const { return _registered; }
    bool AutomaticCenterOfMass() const { return _automaticCenterOfMass; }
    // Velocities set while the body was not built yet, for when it is.
    Vector3 PendingVelocity() const { return _velocity; }
    Vector3 PendingAngularVelocity() const { return _angularVelocity; }

private:
    void CenterOfMassChanged(Vector3 local);
    void AutomaticCenterOfMassChanged(bool automatic);

    // The Bullet body, built now if it is due; null while the body is not in the world.
    phys::PhysObject* Built() const;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    bool _keepAwake = false;
    float _maxAngularVelocity = 7;
    Vector3 _centerOfMass;
    bool _automaticCenterOfMass = true;
    Vector3 _velocity, _angularVelocity;
    phys::PhysObject* _object = nullptr;
    bool _registered = false;
};

}  // namespace rt
