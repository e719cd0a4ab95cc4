/*
 * Keeps a body's settings in fields and forwards reads, writes and forces to its Bullet body when
 * there is one. Nearly all of that goes through Built, which flushes pending world changes first,
 * so a call may build the body on the spot. Without a built body, velocities wait in fields, poses
 * come from the transform, and forces are dropped. Mass and centre of mass changes mark the body
 * for rebuilding, while drag, gravity, kinematic and keep-awake changes are applied in place.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

RT_REGISTER_COMPONENT(Rigidbody)

namespace {

// Uses Find rather than Get, so asking about a body never creates a world; null when there is
// none.
PhysicsWorld::Impl* WorldOf() {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? &w->GetImpl() : nullptr;
}

}  // namespace

// The flush can build or rebuild the object, so _object is read only after it. A non-null result
// also means WorldOf is non-null, which callers rely on when they dereference it unchecked.
phys::PhysObject* Rigidbody::Built() const {
    if (!_registered) return nullptr;
    PhysicsWorld::Impl* w = WorldOf();
    if (!w) return nullptr;
    w->Flush();
    return _object && _object->inWorld ? _object : nullptr;
}

// Only marks the body dirty, so several changes in a row cost one rebuild at the next flush.
void Rigidbody::SetMass(float mass) {
    if (mass == _mass) return;
    _mass = mass;
    if (_registered)
        if (PhysicsWorld::Impl* w = WorldOf()) w->MarkDirty(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Stored before Built is called, because a build triggered there reads the fields.
    _drag = drag;
    if (phys::PhysObject* o = Built()) WorldOf()->BodySettingsChanged(*o);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (phys::PhysObject* o = Built()) WorldOf()->BodySettingsChanged(*o);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == _useGravity) return;
    _useGravity = use;
    if (phys::PhysObject* o = Built()) WorldOf()->BodySettingsChanged(*o);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    if (phys::PhysObject* o = Built()) WorldOf()->BodySettingsChanged(*o);
}

void Rigidbody::SetKeepAwake(bool keepAwake) {
    if (keepAwake == _keepAwake) return;
    _keepAwake = keepAwake;
    if (phys::PhysObject* o = Built()) WorldOf()->BodySettingsChanged(*o);
}

// The built centre includes the object's scale, so it is divided out again: 1 along x at scale 2
// gives 0.5. An axis with zero scale gives 0 instead of a division by zero. An automatic centre is
// unknown until the body is built and reads as the origin.
Vector3 Rigidbody::CenterOfMass() const {
    if (!_automaticCenterOfMass) return _centerOfMass;
    if (phys::PhysObject* o = Built()) {
        const Vector3 s = o->scale;
        const Vector3 c = o->comLocal;
        return {s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0};
    }
    return {};
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    _centerOfMass = local;
    _automaticCenterOfMass = false;
    if (_registered)
        if (PhysicsWorld::Impl* w = WorldOf()) w->MarkDirty(*this);
}

void Rigidbody::CenterOfMassChanged(Vector3 local) {
    _centerOfMass = local;
    if (_registered)
        if (PhysicsWorld::Impl* w = WorldOf()) w->MarkDirty(*this);
}

void Rigidbody::AutomaticCenterOfMassChanged(bool automatic) {
    _automaticCenterOfMass = automatic;
    if (_registered)
        if (PhysicsWorld::Impl* w = WorldOf()) w->MarkDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    _automaticCenterOfMass = true;
    if (_registered)
        if (PhysicsWorld::Impl* w = WorldOf()) w->MarkDirty(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (phys::PhysObject* o = Built()) return phys::ToRt(o->body->getCenterOfMassPosition());
    return GetTransform().TransformPoint(_centerOfMass);
}

Vector3 Rigidbody::Velocity() const {
    if (phys::PhysObject* o = Built()) return phys::ToRt(o->body->getLinearVelocity());
    return _velocity;
}

// Before the build the value is kept as the pending velocity. Afterwards the linear factor zeroes
// locked axes, and activate is needed because a sleeping body would not move. Kinematic bodies
// ignore the call, since their motion comes from their pose.
void Rigidbody::SetVelocity(Vector3 velocity) {
    phys::PhysObject* o = Built();
    if (!o) {
        _velocity = velocity;
        return;
    }
    if (o->kinematic) return;
    o->body->setLinearVelocity(phys::ToBt(velocity) * o->body->getLinearFactor());
    o->body->activate();
}

Vector3 Rigidbody::AngularVelocity() const {
    if (phys::PhysObject* o = Built()) return phys::ToRt(o->body->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    phys::PhysObject* o = Built();
    if (!o) {
        _angularVelocity = radiansPerSecond;
        return;
    }
    if (o->kinematic) return;
    o->body->setAngularVelocity(phys::ToBt(radiansPerSecond) * o->body->getAngularFactor());
    o->body->activate();
}

// Bullet wants the offset from the centre of mass, in world axes, and adds the spin's share: at 2
// rad/s about z, a point 3 to the right gains 6 upwards.
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (phys::PhysObject* o = Built())
        return phys::ToRt(o->body->getVelocityInLocalPoint(phys::ToBt(worldPoint) - o->body->getCenterOfMassPosition()));
    return _velocity;
}

Vector3 Rigidbody::Position() const {
    if (phys::PhysObject* o = Built()) {
        Vector3 p;
        Quaternion q;
        // Bullet's body transform sits at the centre of mass; PoseOf uses comLocal to get back to
        // the object's own origin.
        phys::PoseOf(o->body->getWorldTransform(), o->comLocal, p, q);
        return p;
    }
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (phys::PhysObject* o = Built()) return phys::ToRt(o->body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    // Teleport takes a whole pose, so the current rotation is passed along unchanged; SetRotation
    // does the same with the position.
    if (phys::PhysObject* o = Built()) WorldOf()->Teleport(*o, position, Rotation());
    else GetTransform().SetPosition(position);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (phys::PhysObject* o = Built()) WorldOf()->Teleport(*o, Position(), rotation);
    else GetTransform().SetRotation(rotation);
}

// For a kinematic body this only records a target for the step to use, so Position does not change
// at once, and a second call before the step replaces the first. Otherwise it acts like
// SetPosition.
void Rigidbody::MovePosition(Vector3 position) {
    phys::PhysObject* o = Built();
    if (o && o->kinematic) {
        o->hasMoveTarget = true;
        o->moveTarget = position;
    } else {
        SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    phys::PhysObject* o = Built();
    if (o && o->kinematic) {
        o->hasRotateTarget = true;
        o->rotateTarget = rotation.Normalized();
    } else {
        SetRotation(rotation);
    }
}

// Pushing at the centre of mass leaves no lever arm, so the force adds no spin.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (phys::PhysObject* o = Built()) AddForceAtPosition(force, phys::ToRt(o->body->getCenterOfMassPosition()), mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) { AddForce(Rotation() * localForce, mode); }

// Bullet divides by mass, so the two modes that ignore mass multiply by it first: acceleration 10
// on mass 2 becomes force 20. Forces accumulate until the step, while impulses change the velocity
// at once. An offset from the centre of mass also adds torque.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    phys::PhysObject* o = Built();
    if (!o || o->kinematic) return;
    btRigidBody& b = *o->body;
    const btVector3 f = phys::ToBt(force);
    const btVector3 r = phys::ToBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, r); break;
        case ForceMode::Acceleration: b.applyForce(f * o->mass, r); break;
        case ForceMode::Impulse: b.applyImpulse(f, r); break;
        case ForceMode::VelocityChange: b.applyImpulse(f * o->mass, r); break;
    }
    b.activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    phys::PhysObject* o = Built();
    if (!o || o->kinematic) return;
    btRigidBody& b = *o->body;
    const btVector3 t = phys::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        // Only the z inertia is used because dynamic bodies turn about z alone.
        case ForceMode::Acceleration: b.applyTorque(t * o->inertia.z()); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        // Adds straight to the spin, so inertia plays no part; the angular factor removes locked
        // axes.
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate();
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { AddTorque(Rotation() * localTorque, mode); }

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    phys::PhysObject* o = Built();
    if (!o || o->kinematic) return;
    const Vector3 centre = phys::ToRt(o->body->getCenterOfMassPosition());
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0 && distance > radius) return;
    // Measured from the real blast position, not the lowered one: at distance 2.5 with radius 10
    // the fade is 0.75, so force 100 pushes with 75.
    const float fade = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // A lower blast centre for the direction only: the push gets an upward part.
    Vector3 direction = (centre - (position - Vector3(0, upwardsModifier, 0))).Normalized();
    // A body centred exactly on the lowered blast point has no direction to be pushed in, so it
    // goes up.
    if (direction == Vector3()) direction = Vector3::Up();
    AddForce(direction * (force * fade), mode);
}

// Only a body fully put to sleep counts; one that merely wants to deactivate still reads as awake.
bool Rigidbody::IsSleeping() const {
    const phys::PhysObject* o = Built();
    return o && o->body->getActivationState() == ISLAND_SLEEPING;
}

// Velocities are cleared first, so a later wake does not resume the old motion.
void Rigidbody::Sleep() {
    phys::PhysObject* o = Built();
    if (!o || o->kinematic || _keepAwake) return;
    o->body->setLinearVelocity(btVector3(0, 0, 0));
    o->body->setAngularVelocity(btVector3(0, 0, 0));
    o->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The forced form also activates kinematic bodies, which a plain activate skips.
    if (phys::PhysObject* o = Built()) o->body->activate(true);
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", _mass, this, &Rigidbody::SetMass);
    v("drag", _drag, this, &Rigidbody::SetDrag);
    v("angularDrag", _angularDrag, this, &Rigidbody::SetAngularDrag);
    v("useGravity", _useGravity, this, &Rigidbody::SetUseGravity);
    v("isKinematic", _isKinematic, this, &Rigidbody::SetIsKinematic);
    v("interpolation", _interpolation);
    v("keepAwake", _keepAwake, this, &Rigidbody::SetKeepAwake);
    v("maxAngularVelocity", _maxAngularVelocity);
    // Stored as they are: SetCenterOfMass would also switch the automatic centre off.
    v("centerOfMass", _centerOfMass, this, &Rigidbody::CenterOfMassChanged);
    v("automaticCenterOfMass", _automaticCenterOfMass, this, &Rigidbody::AutomaticCenterOfMassChanged);
}

// Get may create the world here. The flag is set first, since Built and the setters treat an
// unregistered body as absent.
void Rigidbody::OnEnable() {
    _registered = true;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->GetImpl().MarkDirty(*this);
}

// Clearing the flag first stops later setter calls from marking a removed body dirty.
void Rigidbody::OnDisable() {
    _registered = false;
    if (PhysicsWorld::Impl* w = WorldOf()) w->RemoveBody(*this);
}

}  // namespace rt
