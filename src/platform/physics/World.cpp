// The physics world as an engine system: stepping, and keeping transforms and Bullet in step.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"
#include "platform/core/Time.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

namespace phys {

// Bullet places a body by its centre of mass, so the origin is shifted by comLocal, turned but not
// scaled. Position (2, 0, 0), a quarter turn about z and comLocal (1, 0, 0) give the origin (2, 1,
// 0).
btTransform FrameOf(Vector3 position, Quaternion rotation, Vector3 comLocal) {
    const btQuaternion q = ToBt(rotation).normalized();
    return btTransform(q, ToBt(position) + quatRotate(q, ToBt(comLocal)));
}

// The inverse of FrameOf; both must get the same comLocal, or a body would drift a little on each
// trip between transform and Bullet.
void PoseOf(const btTransform& frame, Vector3 comLocal, Vector3& position, Quaternion& rotation) {
    const btQuaternion q = frame.getRotation();
    rotation = ToRt(q);
    position = ToRt(frame.getOrigin() - quatRotate(q, ToBt(comLocal)));
}

Collider* PhysObject::SlotCollider(int index) const {
    // A lone slot needs no index, since its shape may sit in the body directly instead of as a
    // compound's child. With more slots the index is the child's, as BuildBody adds children in
    // slot order. The result can be null for an emptied slot.
    if (slots.size() == 1) return slots[0].collider;
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return slots[index].collider;
}

}  // namespace phys

using phys::Kind;
using phys::PhysObject;

namespace {

// Touching colliders share friction and bounce half and half.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own rule multiplies the two values: 0.4 and 0.8 would give 0.32, here they give
    // 0.6.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Positions count as equal within 1e-6 units, as the limit is on the squared distance. The dot
// product's absolute value is compared because q and -q are the same rotation.
bool SameFrame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-12) &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < btScalar(1e-7);
}

}  // namespace

class PhysicsWorld::Impl::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const Impl& world) : btCollisionDispatcher(config), _world(world) {}
    // Asked for pairs that already overlap in the broadphase, so the rules hold here even for a
    // pair that was made earlier under other settings.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return _world.ShouldCollide(phys::ObjectOf(a), phys::ObjectOf(b)) && btCollisionDispatcher::needsCollision(a, b);
    }

private:
    const Impl& _world;
};

// Once set on the pair cache, this replaces Bullet's group and mask test, so ShouldCollide alone
// decides which pairs are made.
struct PhysicsWorld::Impl::Filter final : btOverlapFilterCallback {
    explicit Filter(const Impl& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world.ShouldCollide(phys::ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                                   phys::ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
    }
    const Impl& world;
};

namespace {
// Bullet's combine callbacks are global to the process. The constructor stores the earlier ones
// here and the destructor puts them back, which expects one world at a time.
CalculateCombinedCallback g_savedFriction = nullptr;
CalculateCombinedCallback g_savedRestitution = nullptr;
}  // namespace

PhysicsWorld::Impl::Impl() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_config.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the four parts made before it, so they must exist first
    // and outlive it.
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _filter = std::make_unique<Filter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(phys::ToBt(phys::GetSettings().gravity));
    // Slow contacts do not bounce, so bodies with some bounciness still come to rest.
    _world->getSolverInfo().m_restitutionVelocityThreshold = 1.0f;
    g_savedFriction = gCalculateCombinedFrictionCallback;
    g_savedRestitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
}

PhysicsWorld::Impl::~Impl() {
    // Constraints refer to bodies, so they leave the world before the bodies do. Each joint also
    // forgets its record, which is freed just below.
    for (auto& j : _joints) {
        if (j->constraint) _world->removeConstraint(j->constraint.get());
        if (j->joint) j->joint->SetRec(nullptr);
    }
    _joints.clear();
    for (auto& o : _objects) RemoveFromWorld(*o);
    _objects.clear();
    gCalculateCombinedFrictionCallback = g_savedFriction;
    gCalculateCombinedRestitutionCallback = g_savedRestitution;
}

bool PhysicsWorld::Impl::ShouldCollide(const PhysObject* a, const PhysObject* b) const {
    // A Bullet object without a PhysObject has no rules here, so it is let through.
    if (!a || !b) return true;
    if (a == b) return false;
    const bool trigger = a->kind == Kind::Trigger || b->kind == Kind::Trigger;
    // Contacts need something that moves by itself; triggers report whatever they overlap.
    if (!trigger && !a->IsDynamic() && !b->IsDynamic()) return false;
    // A trigger never reports the body it belongs to.
    if (a->rb && a->rb == b->rb) return false;
    // The & 31 keeps both the index and the shift within 0 to 31. Layer 3 against layer 5 reads
    // bit 5 of mask 3; only a's mask is read, so the matrix must be symmetric for the order of a
    // pair not to matter.
    return (phys::GetSettings().collisionMasks[a->layer & 31] >> (b->layer & 31)) & 1u;
}

void PhysicsWorld::Impl::SetGravity(Vector3 g) {
    _world->setGravity(phys::ToBt(g));
    for (auto& o : _objects)
        if (o->inWorld && o->IsDynamic()) o->body->activate();
}

void PhysicsWorld::Impl::LayerMatrixChanged() {
    // Pairs are filtered when they are made, so every object is put in again.
    for (auto& o : _objects) {
        if (!o->inWorld) continue;
        // Taking an object out drops its cached pairs; adding it again puts each overlap through
        // the filter anew.
        RemoveFromWorld(*o);
        AddToWorld(*o);
    }
}

// Flush comes first so that the step runs on rebuilt objects. Contacts are collected before any
// hook runs, because hooks may move or destroy what took part in them.
void PhysicsWorld::Impl::Step(float dt) {
    Flush();
    PreStep();
    // With 0 substeps Bullet takes one step of exactly dt and keeps no time of its own; the
    // engine's clock does the accumulating.
    _world->stepSimulation(dt, 0);
    ++_stepCount;
    PostStep();
    CheckBreaks();
    _contacts.Collect(*_dispatcher, *this);
    // Game code runs from here on: joint breaks first, then contacts and triggers.
    DispatchBreaks();
    _contacts.Dispatch();
}

void PhysicsWorld::Impl::SyncMovedTransforms(bool forQuery) {
    // Queries only need moves; with no transform written since the last look there are none.
    if (forQuery && _syncedChanges == Transform::Changes()) return;
    _syncedChanges = Transform::Changes();
    for (size_t i = 0; i < _objects.size(); ++i) {
        PhysObject& o = *_objects[i];
        if (!o.inWorld) continue;
        if (o.go->Layer() != o.layer) {
            // The pair filter reads this stored layer, so it must change before the object is
            // added again.
            o.layer = o.go->Layer();
            RemoveFromWorld(o);
            AddToWorld(o);
        }
        const Transform& t = o.go->GetTransform();
        const uint64_t v = t.Version();
        // The world's own transform writes store the version they produce, so a difference here
        // means that something else wrote the transform.
        if (v == o.version) continue;
        o.version = v;
        // Scale is built into the shapes and the centre of mass, so a new scale needs a rebuild
        // and not just a move.
        if (!(t.LossyScale() == o.scale)) {
            Rebuild(o);
            continue;
        }
        // Moved by game code: the body goes there at once, keeping its velocity.
        const btTransform frame = phys::FrameOf(t.Position(), t.Rotation(), o.comLocal);
        // A new version need not mean a new pose. Stopping here keeps a sleeping body asleep.
        if (SameFrame(frame, o.object->getWorldTransform())) continue;
        o.object->setWorldTransform(frame);
        o.object->setInterpolationWorldTransform(frame);
        if (o.IsDynamic()) o.body->activate();
        // A step refreshes the broadphase boxes itself, but a query would otherwise search the old
        // box.
        if (forQuery) _world->updateSingleAabb(o.object.get());
    }
}

void PhysicsWorld::Impl::PreStep() {
    SyncMovedTransforms(false);
    for (auto& p : _objects) {
        PhysObject& o = *p;
        if (!o.inWorld || o.kind != Kind::Body) continue;
        if (o.kinematic && (o.hasMoveTarget || o.hasRotateTarget)) {
            Vector3 position;
            Quaternion rotation;
            const btTransform& now = o.body->getWorldTransform();
            phys::PoseOf(now, o.comLocal, position, rotation);
            // A missing target keeps that half of the current pose, so a body given only a
            // position does not turn.
            if (o.hasMoveTarget) position = o.moveTarget;
            if (o.hasRotateTarget) rotation = o.rotateTarget;
            o.target = phys::FrameOf(position, rotation, o.comLocal);
            // The body stays where it is for this step's contacts and moves with the velocity that
            // gets it there; Bullet takes a kinematic body's velocity from its last frame to its
            // current one, so the last frame is put one step behind.
            btVector3 v, w;
            btTransformUtil::calculateVelocity(now, o.target, Time::kFixedDeltaTime, v, w);
            btTransform behind;
            // Going from x = 1 to x = 1.2 puts the last frame at x = 0.8, whatever the step
            // length.
            btTransformUtil::integrateTransform(now, -v, -w, Time::kFixedDeltaTime, behind);
            o.body->setInterpolationWorldTransform(behind);
        }
        if (!o.kinematic) o.preVelocity = phys::ToRt(o.body->getLinearVelocity());
        // Read after the transforms were synced, so a jump made by game code is not smoothed over
        // by Interpolate.
        o.previous = o.body->getWorldTransform();
    }
    PrepareMotors();
}

void PhysicsWorld::Impl::PostStep() {
    // Parents are written first: writing a parent carries its children along, so a child body
    // written earlier would be moved off its own pose.
    if (_depthDirty) SortByDepth();
    std::vector<PhysObject*>& written = _written;
    written.clear();
    for (auto& p : _objects) {
        PhysObject& o = *p;
        if (!o.inWorld || o.kind != Kind::Body) continue;
        btRigidBody& b = *o.body;
        bool moved;
        if (o.kinematic) {
            moved = o.hasMoveTarget || o.hasRotateTarget;
            // Targets serve one step; without a new one the body stays where it is in the next.
            o.hasMoveTarget = o.hasRotateTarget = false;
            if (moved) {
                // PreStep left the body in place, so it arrives only now. Setting both frames
                // alike leaves no distance from which Bullet would derive a velocity in the next
                // step.
                b.setWorldTransform(o.target);
                b.setInterpolationWorldTransform(o.target);
            }
        } else if (b.isActive()) {
            moved = true;
            o.asleep = false;
            const float maxSpin = o.rb->MaxAngularVelocity();
            const btVector3 w = b.getAngularVelocity();
            // A negative limit means none. Squares are compared first, then the spin is scaled
            // with its direction kept: 14 under a limit of 7 is multiplied by 0.5.
            if (maxSpin >= 0 && w.length2() > btScalar(maxSpin) * maxSpin) b.setAngularVelocity(w * (maxSpin / w.length()));
        } else {
            // Written once more when it falls asleep: its last step moved it too.
            moved = !o.asleep;
            o.asleep = true;
        }
        if (!moved) continue;
        Vector3 position;
        Quaternion rotation;
        phys::PoseOf(b.getWorldTransform(), o.comLocal, position, rotation);
        o.go->GetTransform().SetPositionAndRotation(position, rotation);
        written.push_back(&o);
    }
    // After all writes: a parent written after its child changes the child's version too.
    for (PhysObject* o : written) o->version = o->go->GetTransform().Version();
    // A rebuild during PreStep may have left dead objects in the list.
    Sweep();
}

// Writes only the transform; the Bullet body keeps its step pose, from which RestoreInterpolated
// later puts the transform back.
void PhysicsWorld::Impl::Interpolate(float alpha) {
    const float dt = Time::kFixedDeltaTime;
    for (auto& p : _objects) {
        PhysObject& o = *p;
        if (!o.inWorld || !o.IsDynamic() || o.rb->Interpolation() == RigidbodyInterpolation::None) continue;
        Transform& t = o.go->GetTransform();
        if (t.Version() != o.version) continue;  // game code moved it: leave it there
        const btTransform& now = o.body->getWorldTransform();
        btTransform shown;
        if (o.rb->Interpolation() == RigidbodyInterpolation::Interpolate) {
            // Shows the body between its last two step poses: at alpha 0.25, going from x = 4 to x
            // = 8, it appears at x = 5.
            shown.setOrigin(o.previous.getOrigin().lerp(now.getOrigin(), alpha));
            shown.setRotation(o.previous.getRotation().slerp(now.getRotation(), alpha));
        } else {
            // Carries the current pose forward by the current velocity, so a sudden stop in the
            // next step makes the shown pose overshoot.
            btTransformUtil::integrateTransform(now, o.body->getLinearVelocity(), o.body->getAngularVelocity(),
                                                alpha * dt, shown);
        }
        Vector3 position;
        Quaternion rotation;
        phys::PoseOf(shown, o.comLocal, position, rotation);
        t.SetPositionAndRotation(position, rotation);
        // Without this, SyncMovedTransforms would take the shown pose for a move by game code and
        // put the body there.
        o.version = t.Version();
        o.interpolated = true;
    }
}

void PhysicsWorld::Impl::RestoreInterpolated() {
    for (auto& p : _objects) {
        PhysObject& o = *p;
        if (!o.interpolated) continue;
        o.interpolated = false;
        if (!o.inWorld) continue;
        Transform& t = o.go->GetTransform();
        // Something moved the object after it was shown. Its pose stays, and the version left
        // unmatched lets the next sync carry it to the body.
        if (t.Version() != o.version) continue;
        Vector3 position;
        Quaternion rotation;
        phys::PoseOf(o.body->getWorldTransform(), o.comLocal, position, rotation);
        t.SetPositionAndRotation(position, rotation);
        o.version = t.Version();
    }
}

void PhysicsWorld::Impl::DispatchBreaks() {
    // The list is taken out first, so whatever a hook adds to _breaks waits for a later call and
    // does not disturb this loop.
    auto breaks = std::move(_breaks);
    _breaks.clear();
    for (auto& b : breaks) {
        GameObject* owner = b.owner.Get();
        if (!owner) continue;
        const auto life = owner->Life();
        for (size_t i = 0; i < owner->Components().size() && life->alive; ++i) {
            Component* c = owner->Components()[i].get();
            if (!c->HasAwoken() || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
            CallHook(*c, "OnJointBreak", [&] { c->OnJointBreak(b.value); });
        }
    }
}

// --- the engine system ---

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

// Null when there is no engine; Find makes the same check.
PhysicsWorld* PhysicsWorld::Get() { return Engine::Exists() ? &Engine::Current().System<PhysicsWorld>() : nullptr; }
PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::OnInput() { _impl->RestoreInterpolated(); }
void PhysicsWorld::OnPhysicsStep(float dt) { _impl->Step(dt); }
void PhysicsWorld::OnUpdate() {
    // The share of a fixed step left over after stepping: half a step in the accumulator shows
    // bodies halfway. The clamp below covers a backlog of more than one step.
    const float alpha = Engine::Current().GetClock().accumulator / Time::kFixedDeltaTime;
    _impl->Interpolate(std::clamp(alpha, 0.0f, 1.0f));
}
void PhysicsWorld::OnSceneUnloading(Scene& scene) { _impl->UnloadScene(scene); }
int64_t PhysicsWorld::StepCount() const { return _impl->StepCount(); }

}  // namespace rt
