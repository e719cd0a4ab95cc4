// Which Bullet object each collider and rigid body lives in, and building those objects.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

using phys::Kind;
using phys::PhysObject;

namespace {

// The rigid body a collider on `go` belongs to: the nearest one in the world on it or above it.
Rigidbody* NearestBody(const GameObject* go) {
    // Starts at go itself, so a body on the same object wins over one on a parent. Bodies not in
    // the world are passed over and the search goes on upwards.
    for (; go; go = go->Parent())
        for (const auto& c : go->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->InWorld()) return rb;
    return nullptr;
}

// Marks where ResolveBody must stop claiming: colliders from this object down belong to the other
// body.
bool HasOwnBody(const GameObject& go) {
    for (const auto& c : go.Components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->InWorld()) return true;
    return false;
}

// A root has depth 0 and its grandchild 2. Sorting by this puts each parent before its children.
int Depth(const GameObject* go) {
    int d = 0;
    for (go = go->Parent(); go; go = go->Parent()) ++d;
    return d;
}

bool Wanted(const Component& c) { return c.GetGameObject().InScene() && c.IsActiveAndEnabled(); }

// Bullet damps by (1 - d)^dt per step; drag slows by 1 / (1 + drag * dt) per step.
btScalar Damping(float drag) {
    const float dt = Time::kFixedDeltaTime;
    if (drag <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, 1.02 to the power
    // -50 is about 0.372, so d is about 0.628.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Only queues a handle; the work waits for Flush. A component destroyed in between is skipped
// there, as its handle then gives null, and repeated entries do no harm. The other two overloads
// work the same way.
void PhysicsWorld::Impl::MarkDirty(Rigidbody& rb) {
    _dirtyBodies.emplace_back(&rb);
    _anyDirty = true;
}

void PhysicsWorld::Impl::MarkDirty(Collider& c) {
    _dirtyColliders.emplace_back(&c);
    _anyDirty = true;
}

void PhysicsWorld::Impl::MarkDirty(Joint& j) {
    _dirtyJoints.emplace_back(&j);
    _anyDirty = true;
}

// Settles ownership first, then rebuilds the objects marked dirty, then links joints, which need
// finished bodies at both ends. Objects that died on the way are freed last, so pointers to them
// hold until then.
void PhysicsWorld::Impl::Flush() {
    // A call from within a flush returns at once; what it wanted done stays queued for the outer
    // one or the next.
    if (!_anyDirty || _flushing) return;
    _flushing = true;
    bool rebuilt = false;
    // Moving one collider can move others (a new body claims the colliders below it), so settle.
    for (int pass = 0; pass < 8 && (!_dirtyBodies.empty() || !_dirtyColliders.empty()); ++pass) {
        // Taken out before the loop, because resolving can queue more: RemoveBody, for one, marks
        // the colliders it sets free. Those are handled in this pass or the next.
        auto bodies = std::move(_dirtyBodies);
        _dirtyBodies.clear();
        for (auto& r : bodies)
            if (Rigidbody* rb = r.Get()) ResolveBody(*rb);
        auto colliders = std::move(_dirtyColliders);
        _dirtyColliders.clear();
        for (auto& r : colliders)
            if (Collider* c = r.Get()) ResolveCollider(*c);
    }
    for (size_t i = 0; i < _objects.size(); ++i) {
        // However many changes marked an object, it is rebuilt once. Dead ones stay in the list
        // until Sweep and must be skipped.
        if (_objects[i]->dirty && !_objects[i]->dead) {
            Rebuild(*_objects[i]);
            rebuilt = true;
        }
    }
    if (rebuilt) {
        // A rebuild unlinks an object's joints and may give a body its first Bullet object, so
        // joints that were set aside get another try.
        for (auto& w : _waitingJoints) _dirtyJoints.push_back(std::move(w));
        _waitingJoints.clear();
    }
    auto joints = std::move(_dirtyJoints);
    _dirtyJoints.clear();
    // Each setter marks its joint; link each once, in the order they first asked.
    std::vector<Joint*> order;
    for (auto& r : joints)
        if (Joint* j = r.Get(); j && std::find(order.begin(), order.end(), j) == order.end()) order.push_back(j);
    for (Joint* j : order) BuildJoint(*j);
    Sweep();
    // Worked out anew instead of cleared, so that whatever is still queued after the eighth pass,
    // or was queued while joints were built, is seen by the next Flush.
    _anyDirty = !_dirtyBodies.empty() || !_dirtyColliders.empty() || !_dirtyJoints.empty();
    _flushing = false;
}

// Takes the body's object away and sets its colliders free to be placed again. A body without an
// object needs nothing, so a second call is harmless.
void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    PhysObject* obj = rb.Object();
    if (!obj) return;
    _contacts.BodyGone(rb);
    // A trigger has an object of its own and only notes which body it belongs to, so a new lookup
    // is enough and no rebuild is needed.
    for (auto& o : _objects)
        if (o->kind == Kind::Trigger && o->rb == &rb) o->rb = NearestBody(o->go);
    // Its colliders now belong to a body above, or become static.
    for (auto& s : obj->slots) {
        if (!s.collider) continue;
        // With no owner left, ResolveCollider places the collider afresh instead of finding it
        // already settled.
        s.collider->SetOwner(nullptr);
        MarkDirty(*s.collider);
        s.collider = nullptr;
    }
    DestroyObject(*obj);
    // Sweep frees memory. Inside a flush, callers further up may still hold object pointers, so it
    // is left to the end of Flush.
    if (!_flushing) Sweep();
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    Detach(c);
    if (!_flushing) Sweep();
    _contacts.ColliderGone(c);
}

// Makes the body's object if there is none, marks it for a rebuild and gathers its colliders.
// Bullet is not touched until Rebuild.
void PhysicsWorld::Impl::ResolveBody(Rigidbody& rb) {
    if (!rb.InWorld() || !Wanted(rb)) {
        RemoveBody(rb);
        return;
    }
    PhysObject* obj = rb.Object();
    if (!obj) {
        obj = &NewObject(Kind::Body, rb.GetGameObject());
        obj->rb = &rb;
        rb.SetObject(obj);
    }
    obj->dirty = true;
    // Claim the colliders below that belong to this body now.
    auto claim = [&](auto& self, GameObject& go) -> void {
        for (const auto& comp : go.Components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->InWorld()) continue;
            if (c->IsTrigger()) {
                if (c->Owner()) c->Owner()->rb = &rb;
                continue;
            }
            if (c->Owner() == obj) continue;
            // Leaves the former owner first: another body gets an empty slot and a rebuild, while
            // a static object made for this collider alone is destroyed.
            Detach(*c);
            obj->slots.push_back({c, nullptr});
            c->SetOwner(obj);
        }
        for (const auto& child : go.Children())
            if (child->ActiveInHierarchy() && !HasOwnBody(*child)) self(self, *child);
    };
    claim(claim, rb.GetGameObject());
}

// Puts a collider in one of three places: a trigger object of its own, a slot of the nearest body,
// or a static object of its own. An object that already fits is kept and only marked dirty;
// otherwise the collider is detached and placed anew.
void PhysicsWorld::Impl::ResolveCollider(Collider& c) {
    if (!c.InWorld() || !Wanted(c)) {
        Detach(c);
        return;
    }
    GameObject& go = c.GetGameObject();
    PhysObject* owner = c.Owner();
    if (c.IsTrigger()) {
        if (owner && owner->kind == Kind::Trigger) {
            owner->dirty = true;
            // Looked up again even when the object is kept, since the bodies above may have
            // changed.
            owner->rb = NearestBody(&go);
            return;
        }
        Detach(c);
        PhysObject& obj = NewObject(Kind::Trigger, go);
        obj.rb = NearestBody(&go);
        obj.slots.push_back({&c, nullptr});
        c.SetOwner(&obj);
        return;
    }
    if (Rigidbody* rb = NearestBody(&go)) {
        // A collider can be resolved before its body has an object, so the body is resolved on the
        // spot. If that claimed the collider, the check below finds it settled and no second slot
        // is added.
        if (!rb->Object()) ResolveBody(*rb);  // claims c
        PhysObject* body = rb->Object();
        if (c.Owner() == body) {
            body->dirty = true;
            return;
        }
        Detach(c);
        body->slots.push_back({&c, nullptr});
        body->dirty = true;
        c.SetOwner(body);
        return;
    }
    if (owner && owner->kind == Kind::Static) {
        owner->dirty = true;
        return;
    }
    Detach(c);
    PhysObject& obj = NewObject(Kind::Static, go);
    obj.slots.push_back({&c, nullptr});
    c.SetOwner(&obj);
}

// A body outlives the loss of a collider, while a trigger or static object exists for one collider
// and goes with it. Without an owner nothing happens.
void PhysicsWorld::Impl::Detach(Collider& c) {
    PhysObject* obj = c.Owner();
    if (!obj) return;
    c.SetOwner(nullptr);
    if (obj->kind == Kind::Body) {
        // The shape stays in Bullet until the rebuild; contacts of an empty slot are not reported.
        for (auto& s : obj->slots)
            if (s.collider == &c) s.collider = nullptr;
        obj->dirty = true;
        // No component is queued here, so without this flag Flush would return early and the
        // rebuild would not happen.
        _anyDirty = true;
        return;
    }
    for (auto& s : obj->slots) s.collider = nullptr;
    DestroyObject(*obj);
}

// Each object is allocated on its own, so the returned reference and the pointers held by Bullet
// and by components survive growth and sorting of _objects. The Bullet object itself comes with
// the first Rebuild.
PhysObject& PhysicsWorld::Impl::NewObject(Kind kind, GameObject& go) {
    auto obj = std::make_unique<PhysObject>();
    obj->kind = kind;
    obj->go = &go;
    PhysObject& ref = *obj;
    _objects.push_back(std::move(obj));
    _depthDirty = true;
    _anyDirty = true;
    return ref;
}

// Unhooks the object from joints, Bullet, body and colliders but only marks it dead. It stays in
// memory until Sweep, so a loop over _objects may call this.
void PhysicsWorld::Impl::DestroyObject(PhysObject& obj) {
    if (obj.dead) return;
    UnlinkJoints(obj);
    RemoveFromWorld(obj);
    // Cleared only if the body still points here, so a link to a newer object is left alone.
    if (obj.kind == Kind::Body && obj.rb && obj.rb->Object() == &obj) obj.rb->SetObject(nullptr);
    for (auto& s : obj.slots)
        if (s.collider && s.collider->Owner() == &obj) s.collider->SetOwner(nullptr);
    obj.rb = nullptr;
    obj.dead = true;
}

// After this, any pointer to a dead object dangles, so it must not run while a caller still uses
// one.
void PhysicsWorld::Impl::Sweep() {
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->dead; }),
                   _objects.end());
}

void PhysicsWorld::Impl::SortByDepth() {
    for (auto& o : _objects) o->depth = Depth(o->go);
    // Stable, so objects of equal depth keep their order and are handled in the same sequence from
    // step to step.
    std::stable_sort(_objects.begin(), _objects.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
    _depthDirty = false;
}

void PhysicsWorld::Impl::Rebuild(PhysObject& obj) {
    obj.dirty = false;
    // Joints and the world let go of the object before its shape changes, as both hold on to the
    // Bullet body.
    UnlinkJoints(obj);
    RemoveFromWorld(obj);
    // The emptied slots go only now, just before the shape is made again, so slot indices and
    // compound children match once more.
    obj.slots.erase(std::remove_if(obj.slots.begin(), obj.slots.end(), [](const phys::Slot& s) { return !s.collider; }),
                    obj.slots.end());
    // A body without colliders still moves and is kept; a static or trigger object without one has
    // no purpose and is destroyed.
    if (obj.kind == Kind::Body) {
        BuildBody(obj);
        return;
    }
    if (obj.slots.empty()) {
        DestroyObject(obj);
        return;
    }
    BuildSingle(obj);
}

// Places each collider's shape in the body's frame, finds the centre of mass and the inertia from
// them, and then makes or updates the Bullet body. The object must be out of the world, as Rebuild
// ensures.
void PhysicsWorld::Impl::BuildBody(PhysObject& obj) {
    Rigidbody& rb = *obj.rb;
    const Transform& t = obj.go->GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Quaternion inverse = rotation.Inverse();
    obj.scale = t.LossyScale();
    obj.layer = obj.go->Layer();

    struct Part {
        Vector3 centre;  // in the body's rotated frame, from its origin
        Quaternion rotation;
        float volume;
    };
    std::vector<Part> parts;
    float totalVolume = 0;
    for (auto& s : obj.slots) {
        const Transform& ct = s.collider->GetTransform();
        Vector3 centre;
        // Frees the old shape while an existing Bullet body still points to it, which is why the
        // new shape must be set before the body goes back into the world.
        s.shape.reset(s.collider->BuildShape(ct.LossyScale(), centre));
        const Vector3 world = ct.Position() + ct.Rotation() * centre;
        const float volume = std::max(0.0f, s.collider->Volume(ct.LossyScale()));
        // Only the body's position and rotation are undone, not its scale. For a body at (1, 0, 0)
        // with a quarter turn about z, a centre at world (1, 2, 0) becomes (2, 0, 0).
        parts.push_back({inverse * (world - position), (inverse * ct.Rotation()).Normalized(), volume});
        totalVolume += volume;
    }

    Vector3 com;
    if (!rb.AutomaticCenterOfMass()) {
        // A centre set by hand is in local units, so it is scaled here to match the unscaled frame
        // that comLocal uses.
        com = Vector3::Scale(obj.scale, rb.CenterOfMass());
    } else if (!parts.empty()) {
        // Weighted by volume: parts of volume 3 at x = 0 and volume 1 at x = 4 put the centre at x
        // = 1. If no part has volume, all weigh the same, which avoids dividing by zero.
        for (const Part& p : parts) com += p.centre * (totalVolume > 0 ? p.volume / totalVolume : 1.0f / parts.size());
    }
    obj.comLocal = com;

    // Bullet takes a mass of 0 to mean a body that does not move.
    const float mass = std::max(rb.Mass(), 1e-4f);
    btScalar izz = 0;
    btCollisionShape* shape = nullptr;
    // The shape can be used directly only if its centre is the centre of mass and it is not turned
    // against the body. A w of 1 or -1 both mean no turn. In other cases a compound has to hold
    // the offset.
    const bool single = parts.size() == 1 && rb.AutomaticCenterOfMass() &&
                        std::fabs(std::fabs(parts[0].rotation.w) - 1) < 1e-6f;
    if (single) {
        shape = obj.slots[0].shape.get();
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        izz = inertia.z();
        obj.ownShape.reset();
    } else if (parts.empty()) {
        obj.ownShape = std::make_unique<btEmptyShape>();
        shape = obj.ownShape.get();
        izz = mass / 6;  // a unit cube's
    } else {
        // Bullet builds a box tree over the children only when there are more than eight; fewer
        // are simply tested one by one.
        auto compound = std::make_unique<btCompoundShape>(parts.size() > 8);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            const btQuaternion q = phys::ToBt(p.rotation);
            // Bullet takes a compound's origin as its centre of mass, so children are placed
            // relative to com.
            compound->addChildShape(btTransform(q, phys::ToBt(p.centre - com)), obj.slots[i].shape.get());
            const float m = mass * (totalVolume > 0 ? p.volume / totalVolume : 1.0f / parts.size());
            btVector3 local;
            obj.slots[i].shape->calculateLocalInertia(m, local);
            // Inertia about the body's z axis: the shape's, turned, plus the parallel-axis term.
            const btMatrix3x3 basis(q);
            const btVector3 row = basis.getRow(2);
            const Vector3 d = p.centre - com;
            // Only the distance across the play plane counts for a spin about z: a part of mass 2
            // lying 3 units along x from the centre adds 2 * 9 = 18.
            izz += row.x() * row.x() * local.x() + row.y() * row.y() * local.y() + row.z() * row.z() * local.z() +
                   m * (d.x * d.x + d.y * d.y);
        }
        shape = compound.get();
        obj.ownShape = std::move(compound);
    }
    // An inertia of 0 would tell Bullet that the body cannot turn. Written as a negation so that
    // NaN is caught too.
    if (!(izz > 0)) izz = mass * btScalar(1e-4);
    obj.mass = mass;
    // Only spin about z is free, so one value serves every axis.
    obj.inertia = btVector3(izz, izz, izz);

    const btTransform frame = phys::FrameOf(position, rotation, com);
    // A rebuild keeps the Bullet body and with it the velocity; the pending velocities serve only
    // when the body is first made.
    if (!obj.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, obj.inertia);
        info.m_startWorldTransform = frame;
        auto body = std::make_unique<btRigidBody>(info);
        // The way back from a Bullet object to its PhysObject, which the pair filter and the
        // dispatcher depend on.
        body->setUserPointer(&obj);
        body->setLinearVelocity(phys::ToBt(rb.PendingVelocity()));
        body->setAngularVelocity(phys::ToBt(rb.PendingAngularVelocity()));
        obj.body = body.get();
        obj.object = std::move(body);
    } else {
        obj.body->setCollisionShape(shape);
        obj.body->setWorldTransform(frame);
        obj.body->setInterpolationWorldTransform(frame);
    }
    // Both ends of the interpolation start at the new frame, so a rebuilt body is not shown
    // sliding in from an old one.
    obj.previous = frame;
    obj.asleep = false;
    // Has to come before AddToWorld, since the kinematic flag must be right when Bullet files the
    // body.
    ApplyBodySettings(obj);
    ApplyMaterial(obj);
    AddToWorld(obj);
    // Records the version this build used, so the next sync does not see the same pose as a new
    // move.
    obj.version = t.Version();
}

// Builds the object of one static collider or trigger. The shape's centre takes the part of the
// centre of mass in comLocal, so FrameOf places the shape correctly.
void PhysicsWorld::Impl::BuildSingle(PhysObject& obj) {
    Collider& c = *obj.slots[0].collider;
    const Transform& t = c.GetTransform();
    obj.scale = t.LossyScale();
    obj.layer = obj.go->Layer();
    Vector3 centre;
    obj.slots[0].shape.reset(c.BuildShape(obj.scale, centre));
    obj.comLocal = centre;
    btCollisionShape* shape = obj.slots[0].shape.get();
    if (!obj.object) {
        if (obj.kind == Kind::Static) {
            // Mass 0 makes the body static.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            auto body = std::make_unique<btRigidBody>(info);
            obj.body = body.get();
            obj.object = std::move(body);
        } else {
            obj.object = std::make_unique<btCollisionObject>();
            // Overlaps are still found, but nothing is pushed.
            obj.object->setCollisionFlags(obj.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Always awake, so bodies resting inside it or moving it by hand are noticed.
            obj.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        obj.object->setUserPointer(&obj);
    }
    obj.object->setCollisionShape(shape);
    const btTransform frame = phys::FrameOf(t.Position(), t.Rotation(), centre);
    obj.object->setWorldTransform(frame);
    obj.object->setInterpolationWorldTransform(frame);
    ApplyMaterial(obj);
    AddToWorld(obj);
    obj.version = t.Version();
}

void PhysicsWorld::Impl::ApplyBodySettings(PhysObject& obj) {
    Rigidbody& rb = *obj.rb;
    btRigidBody& b = *obj.body;
    const bool wasIn = obj.inWorld;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    if (wasIn) RemoveFromWorld(obj);
    obj.kinematic = rb.IsKinematic();
    const int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (obj.kinematic) {
        // Massless to Bullet, or contacts would push it; not static, or it would get no velocity.
        b.setMassProps(0, btVector3(0, 0, 0));
        // Has to follow setMassProps, which marks a body of mass 0 as static. The flags were read
        // and cleared before that, so they drop the mark again.
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setMassProps(obj.mass, obj.inertia);
        b.setCollisionFlags(flags);
        // Forced, because Bullet ignores an ordinary change away from DISABLE_DEACTIVATION; a body
        // that was kinematic could then no longer fall asleep.
        b.forceActivationState(rb.KeepAwake() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    // The play plane: no motion along z, spin about z only. Factors stay 0 or 1 (others are
    // applied twice by the solver).
    b.setLinearFactor(btVector3(1, 1, 0));
    b.setAngularFactor(btVector3(0, 0, 1));
    // The solver uses the inertia in world axes, which setMassProps does not refresh.
    b.updateInertiaTensor();
    b.setDamping(Damping(rb.Drag()), Damping(rb.AngularDrag()));
    if (rb.UseGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force using the body's mass, so the mass is set
        // first.
        b.setGravity(_world->getGravity());
    } else {
        // The flag keeps Bullet from giving the body the world's gravity when it is added or when
        // that gravity changes.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    if (wasIn) AddToWorld(obj);
}

void PhysicsWorld::Impl::BodySettingsChanged(PhysObject& obj) {
    // Before the first build there is no Bullet body to change; BuildBody reads the current
    // settings when it makes one.
    if (obj.body && obj.kind == Kind::Body && !obj.dead) ApplyBodySettings(obj);
}

void PhysicsWorld::Impl::ApplyMaterial(PhysObject& obj) {
    // A Bullet object has one friction and one bounciness, so the collider in the first slot
    // decides for the whole body. Without a collider the default material is used.
    const Collider* c = obj.slots.empty() ? nullptr : obj.slots[0].collider;
    const PhysicMaterial m = c ? c->Material() : PhysicMaterial();
    obj.object->setFriction(std::max(0.0f, m.dynamicFriction));
    obj.object->setRestitution(std::clamp(m.bounciness, 0.0f, 1.0f));
}

void PhysicsWorld::Impl::MaterialChanged(PhysObject& obj) {
    if (obj.object && !obj.dead) ApplyMaterial(obj);
}

void PhysicsWorld::Impl::AddToWorld(PhysObject& obj) {
    // The inWorld flag makes adding and removing safe to repeat, and an object not yet built is
    // passed over.
    if (obj.inWorld || !obj.object) return;
    if (obj.body) _world->addRigidBody(obj.body);
    else _world->addCollisionObject(obj.object.get());
    obj.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysObject& obj) {
    if (!obj.inWorld) return;
    if (obj.body) _world->removeRigidBody(obj.body);
    else _world->removeCollisionObject(obj.object.get());
    obj.inWorld = false;
}

// Moves the Bullet object and the transform together, keeping the velocity. An object that is not
// in the world is left alone, transform included.
void PhysicsWorld::Impl::Teleport(PhysObject& obj, Vector3 position, Quaternion rotation) {
    if (!obj.inWorld) return;
    const btTransform frame = phys::FrameOf(position, rotation, obj.comLocal);
    obj.object->setWorldTransform(frame);
    obj.object->setInterpolationWorldTransform(frame);
    if (obj.IsDynamic()) obj.body->activate();
    // Refreshes the broadphase box at once, so a query made before the next step finds the object
    // in its new place.
    _world->updateSingleAabb(obj.object.get());
    Transform& t = obj.go->GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Marks the write as the world's own, so the next sync does not treat it as another move.
    obj.version = t.Version();
}

void PhysicsWorld::Impl::UnloadScene(const Scene& scene) {
    for (auto& o : _objects) {
        if (o->dead || o->go->GetScene() != &scene) continue;
        // Only marks the object dead, so the list can be walked to its end; Sweep below frees the
        // memory.
        DestroyObject(*o);
    }
    // Joints of that scene held by objects elsewhere go too.
    for (size_t i = 0; i < _joints.size();) {
        phys::JointRec& r = *_joints[i];
        // The index stays put here because dropping a joint takes its record out of _joints, and r
        // must not be used afterwards.
        if (r.joint->GetGameObject().GetScene() == &scene) DropConstraint(r);
        else ++i;
    }
    Sweep();
    _contacts.ForgetScene(scene);
}

}  // namespace rt
