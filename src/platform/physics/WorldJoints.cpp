// Joints as Bullet 6-dof spring constraints: linking, drives, break checks.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

using phys::JointRec;
using phys::PhysObject;

namespace {

bool Linkable(const Rigidbody* rb) { return rb && rb->Object() && rb->Object()->inWorld && !rb->Object()->dead; }

btQuaternion AboutZ(float degrees) { return btQuaternion(btVector3(0, 0, 1), degrees * kDeg2Rad); }

}  // namespace

void PhysicsWorld::Impl::BuildJoint(Joint& j) {
    if (JointRec* old = j.Rec()) DropConstraint(*old);
    if (!j.InWorldFlag() || j.IsBroken() || !j.IsActiveAndEnabled() || !j.GetGameObject().InScene()) return;
    Rigidbody* own = j.Body();
    Rigidbody* other = j.ConnectedBody();
    if (j.WantsConnectedBody() && !other) return;  // its body is gone for good
    if (other == own && own) {
        Log::Warning("Joint on '" + j.Name() + "' is connected to its own body; ignored");
        return;
    }
    if (!Linkable(own) || (other && !Linkable(other))) {
        _waitingJoints.emplace_back(&j);
        return;
    }
    PhysObject& a = other ? *other->Object() : *own->Object();  // placeholder when held by the world
    PhysObject& b = *own->Object();
    const Transform& ot = own->GetTransform();
    if (!j.HasReference() || j.ReferenceBody() != other) {
        const Vector3 worldAnchor = ot.TransformPoint(j.Anchor());
        Vector3 connectedAnchor = j.ConnectedAnchor();
        if (j.AutoConfigureConnectedAnchor())
            connectedAnchor = other ? other->GetTransform().InverseTransformPoint(worldAnchor) : worldAnchor;
        const float angle = ot.Rotation().ZAngle() - (other ? other->GetTransform().Rotation().ZAngle() : 0.0f);
        j.SetReference(connectedAnchor, worldAnchor, angle, other);
    }
    // Frames turn with their bodies about world z; the one on the connected side is set back by the
    // angle moved since the reference, so the hinge reads its angle from the reference pose.
    const btTransform& bodyB = b.body->getWorldTransform();
    const btVector3 anchorB = phys::ToBt(ot.TransformPoint(j.Anchor()));
    const btTransform frameB(bodyB.getRotation().inverse(), bodyB.inverse() * anchorB);
    const float current = ot.Rotation().ZAngle() - (other ? other->GetTransform().Rotation().ZAngle() : 0.0f);
    const btQuaternion worldA = AboutZ(-(current - j.ReferenceAngle()));
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    if (other) {
        const btTransform& bodyA = a.body->getWorldTransform();
        const btVector3 anchorA = phys::ToBt(other->GetTransform().TransformPoint(j.ConnectedAnchor()));
        const btTransform frameA(bodyA.getRotation().inverse() * worldA, bodyA.inverse() * anchorA);
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, *b.body, frameA, frameB, RO_XYZ);
    } else {
        const btTransform frameA(worldA, phys::ToBt(j.ConnectedAnchor()));
        c = std::make_unique<btGeneric6DofSpring2Constraint>(btTypedConstraint::getFixedBody(), *b.body, frameA, frameB,
                                                             RO_XYZ);
    }
    // x and y held; z motion and tilts are already ruled out by the play plane.
    c->setLinearLowerLimit(btVector3(0, 0, 1));
    c->setLinearUpperLimit(btVector3(0, 0, -1));
    j.ConfigureAxis(*c);
    auto rec = std::make_unique<JointRec>();
    rec->joint = &j;
    rec->own = &b;
    rec->other = other ? &a : nullptr;
    rec->feedback = btJointFeedback();
    c->setJointFeedback(&rec->feedback);
    c->enableFeedback(true);
    rec->constraint = std::move(c);
    _world->addConstraint(rec->constraint.get(), !j.EnableCollision());
    if (other && !j.EnableCollision()) {
        // Contacts found before the link would still be solved: clear them.
        btBroadphasePair* pair = _world->getPairCache()->findPair(a.object->getBroadphaseHandle(), b.object->getBroadphaseHandle());
        if (pair && pair->m_algorithm) {
            btManifoldArray manifolds;
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
    }
    b.joints.push_back(rec.get());
    if (other) a.joints.push_back(rec.get());
    a.body->activate();
    b.body->activate();
    j.SetRec(rec.get());
    _joints.push_back(std::move(rec));
}

void PhysicsWorld::Impl::RemoveJoint(Joint& j) {
    if (JointRec* rec = j.Rec()) DropConstraint(*rec);
}

void PhysicsWorld::Impl::DropConstraint(JointRec& rec) {
    if (rec.constraint) {
        _world->removeConstraint(rec.constraint.get());
        // The bodies may have slept against each other; let them notice the change.
        rec.constraint->getRigidBodyA().activate();
        rec.constraint->getRigidBodyB().activate();
    }
    auto unlist = [&rec](PhysObject* o) {
        if (o) o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), &rec), o->joints.end());
    };
    unlist(rec.own);
    unlist(rec.other);
    if (rec.joint) rec.joint->SetRec(nullptr);
    auto it = std::find_if(_joints.begin(), _joints.end(), [&rec](const auto& p) { return p.get() == &rec; });
    if (it != _joints.end()) _joints.erase(it);
}

void PhysicsWorld::Impl::UnlinkJoints(PhysObject& obj) {
    const auto joints = obj.joints;
    for (JointRec* rec : joints) {
        Joint* j = rec->joint;
        DropConstraint(*rec);
        if (j) MarkDirty(*j);
    }
}

void PhysicsWorld::Impl::PrepareMotors() {
    for (auto& rec : _joints) rec->joint->BeforeStep(*rec);
}

void PhysicsWorld::Impl::CheckBreaks() {
    for (size_t i = 0; i < _joints.size();) {
        JointRec& rec = *_joints[i];
        Joint& j = *rec.joint;
        const btRigidBody& own = *rec.own->body;
        const btVector3 force = rec.feedback.m_appliedForceBodyB;
        // The feedback torque includes the lever of the anchor's force; the joint's own torque is
        // what is left about the anchor.
        const btVector3 anchor = own.getCenterOfMassTransform() * rec.constraint->getFrameOffsetB().getOrigin();
        const btVector3 torque =
            rec.feedback.m_appliedTorqueBodyB - (anchor - own.getCenterOfMassPosition()).cross(force);
        const Vector3 f = phys::ToRt(force), t = phys::ToRt(torque);
        j.SetFeedback(f, t);
        const float fm = f.Magnitude(), tm = t.Magnitude();
        if (fm > j.BreakForce() || tm > j.BreakTorque()) {
            const float value = fm > j.BreakForce() ? fm : tm;
            _breaks.push_back({Ref<Joint>(&j), Ref<GameObject>(&j.GetGameObject()), value});
            DropConstraint(rec);  // erases it from _joints
            j.MarkBroken(f, t);
            Destroy(&j);
            continue;
        }
        ++i;
    }
}

}  // namespace rt
