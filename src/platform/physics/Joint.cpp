/*
 * Keeps a joint's settings and marks the joint dirty in the physics world when a change means its
 * link must be made again. Setters that change the other body or an anchor drop the reference pose
 * first, so a later link cannot reuse the old one. Marks from setters count only while the joint
 * is registered and unbroken.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

// Passing null also clears the wait for a connected body, so the joint may hold to the world.
void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    _connectedSet = body != nullptr;
    _hasReference = false;
    Relink();
}

void Joint::SetAnchor(Vector3 local) {
    _anchor = local;
    _hasReference = false;
    Relink();
}

void Joint::SetConnectedAnchor(Vector3 local) {
    _connectedAnchor = local;
    _hasReference = false;
    Relink();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigureConnectedAnchor = automatic;
    _hasReference = false;
    Relink();
}

// The reference pose stays, since this flag moves neither body nor anchor.
void Joint::SetEnableCollision(bool enable) {
    if (enable == _enableCollision) return;
    _enableCollision = enable;
    Relink();
}

Rigidbody* Joint::Body() const { return GetComponent<Rigidbody>(); }

void Joint::MarkBroken(Vector3 force, Vector3 torque) {
    _broken = true;
    SetFeedback(force, torque);
}

void Joint::SetReference(Vector3 connectedAnchor, Vector3 worldAnchor, float angle, const Rigidbody* with) {
    _connectedAnchor = connectedAnchor;
    _worldAnchor = worldAnchor;
    _referenceAngle = angle;
    _referenceBody = with;
    _hasReference = true;
}

void Joint::Relink() {
    if (!_registered || _broken) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().MarkDirty(*this);
}

void Joint::Fields(FieldVisitor& v) {
    v("connectedBody", _connectedBody);
    v("anchor", _anchor, this, &Joint::SetAnchor);
    v("connectedAnchor", _connectedAnchor, this, &Joint::SetConnectedAnchor);
    v("autoConfigureConnectedAnchor", _autoConfigureConnectedAnchor, this, &Joint::SetAutoConfigureConnectedAnchor);
    v("breakForce", _breakForce);
    v("breakTorque", _breakTorque);
    v("enableCollision", _enableCollision, this, &Joint::SetEnableCollision);
}

void Joint::OnEnable() {
    _registered = true;
    // Fields fills the connected body without calling its setter, so the flag is caught up here.
    if (_connectedBody) _connectedSet = true;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->GetImpl().MarkDirty(*this);
}

void Joint::OnDisable() {
    _registered = false;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().RemoveJoint(*this);
}

}  // namespace rt
