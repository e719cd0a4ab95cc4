/*
 * Rebuilds a live physics-layer world as plain Bullet objects, so that Bullet can be stepped
 * without the layer. One pass over the source's collision objects gives each its own shapes and a
 * body or trigger; triggers are tied to their owners and constraints rebuilt only after it,
 * because both look bodies up in the map that pass fills. Spin and break limits are read into
 * local records during construction, and Step applies them around Bullet's own step, so nothing of
 * the layer's scene is needed by then. The broadphase reset and the contact averaging stand apart:
 * the caller applies them to a world or to Bullet's global callbacks.
 */
#pragma once
// Benchmarks only: a world of Bullet alone that is the same as the one the physics layer built,
// copied from the layer's Bullet objects (shapes, bodies, masses, constraints with their limits,
// springs and motors), stepped with the per-step rules the layer adds to Bullet (free-spinning
// motors, spin caps, break forces and torques).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BulletWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt::bench {

// Bullet's broadphase keeps the history of everything that came and went (each body was built
// again when it started moving) and meets pairs in an order that follows from it. The same objects
// put back into an empty one, oldest first, meet their pairs as they do in a world built afresh,
// so the copy below stays step for step the same as the layer's world.
void FreshBroadphase(btDiscreteDynamicsWorld& world) {
    // Age, group and mask are kept in the broadphase proxy, which goes when its object is removed,
    // so they are read out before anything is taken from the world.
    struct Entry {
        btCollisionObject* object;
        int uid, group, mask;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < world.getCollisionObjectArray().size(); ++i) {
        btCollisionObject* o = world.getCollisionObjectArray()[i];
        const btBroadphaseProxy& p = *o->getBroadphaseHandle();
        entries.push_back({o, p.m_uniqueId, p.m_collisionFilterGroup, p.m_collisionFilterMask});
    }
    // Bullet numbers proxies upwards as it makes them, so ascending uid is the order of arrival.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.uid < b.uid; });
    for (const Entry& e : entries) {
        if (btRigidBody* b = btRigidBody::upcast(e.object)) world.removeRigidBody(b);
        else world.removeCollisionObject(e.object);
    }
    // The pool starts its numbering afresh only when the broadphase holds no proxies, so this has
    // to stand between the two loops.
    world.getBroadphase()->resetPool(world.getDispatcher());
    for (const Entry& e : entries) {
        if (btRigidBody* b = btRigidBody::upcast(e.object)) world.addRigidBody(b, e.group, e.mask);
        else world.addCollisionObject(e.object, e.group, e.mask);
    }
}

// Returns a new shape on each call, even for a source shape that several bodies share. The list in
// keep owns it; the caller gets a plain pointer that is good as long as that list lives.
btCollisionShape* CopyShape(const btCollisionShape& s, std::vector<std::unique_ptr<btCollisionShape>>& keep) {
    btCollisionShape* out = nullptr;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: out = new btBoxShape(static_cast<const btBoxShape&>(s)); break;
        case SPHERE_SHAPE_PROXYTYPE: out = new btSphereShape(static_cast<const btSphereShape&>(s)); break;
        case CAPSULE_SHAPE_PROXYTYPE: out = new btCapsuleShape(static_cast<const btCapsuleShape&>(s)); break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: out = new btConvexHullShape(static_cast<const btConvexHullShape&>(s)); break;
        case EMPTY_SHAPE_PROXYTYPE: out = new btEmptyShape(); break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& from = static_cast<const btCompoundShape&>(s);
            // A compound does not free its children, so the recursive calls put each child's copy
            // into keep as well. The tree flag is carried over so that child lookup works the same
            // way in both worlds.
            auto* compound = new btCompoundShape(from.getDynamicAabbTree() != nullptr, from.getNumChildShapes());
            for (int i = 0; i < from.getNumChildShapes(); ++i)
                compound->addChildShape(from.getChildTransform(i), CopyShape(*from.getChildShape(i), keep));
            out = compound;
            break;
        }
        // A shape left out would let the two worlds drift apart unnoticed, so an unknown type
        // stops the program.
        default:
            std::fprintf(stderr, "no copy for shape type %d\n", s.getShapeType());
            std::abort();
    }
    keep.emplace_back(out);
    return out;
}

class BulletWorldCopy {
public:
    // Copies the layer's world as it is; the layer's engine may go right after.
    explicit BulletWorldCopy(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        world.getSolverInfo() = from.getSolverInfo();
        std::unordered_map<const btCollisionObject*, btRigidBody*> copies;
        const btCollisionObjectArray& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& o = *objects[i];
            const phys::PhysObject& rec = *phys::ObjectOf(&o);
            // Bit 31 is used as kStill, so an object on that layer could not be told from one held
            // still.
            if (rec.layer == 31) {
                std::fprintf(stderr, "layer 31 is taken for bodies held still\n");
                std::abort();
            }
            btCollisionShape* shape = CopyShape(*o.getCollisionShape(), shapes);
            // The layer's collision matrix as groups and masks; a body held still or static only
            // meets what moves (kStill stands in for layer 31).
            const int layerBit = 1 << rec.layer;
            const unsigned matrix = phys::GetSettings().collisionMasks[rec.layer];
            // Triggers do not count as still even if they never move: they keep their layer's bit
            // as group and so can meet static bodies.
            const bool still = rec.kind != phys::Kind::Trigger && !rec.IsDynamic();
            const int group = still ? kStill : layerBit;
            // Bullet pairs two objects only if each one's group is in the other's mask. Take a
            // moving body on layer 3 (group 8) and a still one (group bit 31): the moving mask has
            // bit 31 added, so the still body's row of the matrix decides, and they meet if its
            // bit 3 is set. Two still bodies do not pair, as neither mask holds bit 31.
            const int mask = static_cast<int>(still ? matrix & ~kStill : matrix | kStill);
            if (const btRigidBody* src = btRigidBody::upcast(&o)) {
                btRigidBody* body = CopyBody(*src, shape, rec);
                world.addRigidBody(body, group, mask);
                // Adding a body can give it the world's gravity and puts a static one to sleep, so
                // the source's own values have to go in afterwards. The forced setter is needed
                // because the plain one does not leave the states that disable sleeping or
                // simulation.
                body->setGravity(src->getGravity());
                body->forceActivationState(src->getActivationState());
                body->setDeactivationTime(src->getDeactivationTime());
                copies[src] = body;
                if (rec.IsDynamic()) spins.push_back({body, rec.rb->MaxAngularVelocity()});
            } else {
                auto trigger = std::make_unique<btCollisionObject>();
                trigger->setCollisionShape(shape);
                trigger->setCollisionFlags(o.getCollisionFlags());
                trigger->setWorldTransform(o.getWorldTransform());
                trigger->forceActivationState(o.getActivationState());
                world.addCollisionObject(trigger.get(), group, mask);
                // The owner is noted as the source's body, since its copy may not exist yet if it
                // comes later in the array. These source pointers serve as map keys in this
                // constructor and must not be followed once the layer's engine is gone.
                triggerOf.push_back({trigger.get(), rec.rb ? rec.rb->Object()->body : nullptr});
                triggers.push_back(std::move(trigger));
            }
        }
        // A trigger never meets the body it belongs to.
        for (auto& [trigger, owner] : triggerOf)
            if (owner) trigger->setIgnoreCollisionCheck(copies.at(owner), true);
        // Joints come last because they need the copies of both their bodies; going by index keeps
        // them in the source's order.
        for (int i = 0; i < from.getNumConstraints(); ++i) CopyJoint(*from.getConstraint(i), copies);
    }
    ~BulletWorldCopy() {
        // The members below are destroyed before the Bullet world, whose destructor still walks
        // the objects it holds, so everything is taken out here first. Constraints go before the
        // bodies they refer to, and broken ones have left the world already.
        for (auto& j : joints)
            if (j.inWorld) world.removeConstraint(j.constraint.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& t : triggers) world.removeCollisionObject(t.get());
    }

    // Motors are switched before Bullet's step, because the solver reads them there; spin caps and
    // breaks follow it, because they judge what the step produced.
    void Step(float dt) {
        for (Joint& j : joints) {
            if (!j.inWorld || !j.freeSpin) continue;
            // A free-spinning motor is off while the hinge turns faster its way than it drives.
            const float v = static_cast<float>(j.constraint->getRigidBodyB().getAngularVelocity().z() -
                                               j.constraint->getRigidBodyA().getAngularVelocity().z()) *
                            kRad2Deg;
            // With a target of 100, a hinge at 120 has its motor off and one at 80 has it on; with
            // -100, -120 is off and 0 is on. A target of 0 leaves the motor on, so it brakes.
            const bool faster = (j.target > 0 && v > j.target) || (j.target < 0 && v < j.target);
            j.constraint->enableMotor(kZ, !faster);
        }
        // With no substeps allowed, Bullet advances once by exactly dt instead of saving time up
        // for fixed steps.
        world.stepSimulation(dt, 0);
        for (const Spin& s : spins) {
            // A negative limit means no cap. Otherwise the spin is scaled and keeps its axis: at a
            // limit of 7, a spin of 10 is multiplied by 0.7. A spin of zero fails the strict test
            // below, so there is no division by zero.
            if (!s.body->isActive() || s.max < 0) continue;
            const btVector3 w = s.body->getAngularVelocity();
            if (w.length2() > btScalar(s.max) * s.max) s.body->setAngularVelocity(w * (s.max / w.length()));
        }
        for (Joint& j : joints) {
            if (!j.inWorld) continue;
            const btRigidBody& own = j.constraint->getRigidBodyB();
            const btVector3 force = j.feedback.m_appliedForceBodyB;
            const btVector3 anchor = own.getCenterOfMassTransform() * j.constraint->getFrameOffsetB().getOrigin();
            const btVector3 lever = anchor - own.getCenterOfMassPosition();
            // Bullet reports torque about the centre of mass, which includes the turning effect of
            // the force at the anchor. Taking that out leaves the joint's own torque: a force of
            // 10 along y on a lever of 0.5 along x accounts for 5 about z.
            const btVector3 torque = j.feedback.m_appliedTorqueBodyB - lever.cross(force);
            // The tests are strict, so a load equal to the limit holds and an infinite limit does
            // not break.
            if (!(phys::ToRt(force).Magnitude() > j.breakForce || phys::ToRt(torque).Magnitude() > j.breakTorque)) continue;
            // The record stays in the deque with inWorld cleared, so later steps and the
            // destructor pass it by. Both bodies are woken because a sleeping one would not react
            // to losing its support.
            world.removeConstraint(j.constraint.get());
            j.constraint->getRigidBodyA().activate();
            j.constraint->getRigidBodyB().activate();
            j.inWorld = false;
        }
    }
    const btDynamicsWorld& World() const { return world; }

private:
    static constexpr int kZ = 5;  // the 6-dof constraint's rotation about z
    static constexpr int kStill = 1 << 31;

    struct Spin {
        btRigidBody* body;
        float max;
    };
    // Hides the component type of the same name inside this class, which is why that one is
    // written rt::Joint below. The constraint holds a pointer to the feedback next to it, so a
    // record must not move once it is set up.
    struct Joint {
        std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
        btJointFeedback feedback{};
        float breakForce = 0, breakTorque = 0;
        bool freeSpin = false;
        float target = 0;  // degrees per second, the hinge's way
        bool inWorld = true;
    };

    // Mass and inertia come from the layer's record, as a Bullet body stores them inverted. Mass 0
    // makes Bullet treat the body as static, and with no motion state the start transform places
    // it.
    btRigidBody* CopyBody(const btRigidBody& src, btCollisionShape* shape, const phys::PhysObject& rec) {
        const bool moving = rec.IsDynamic();
        btRigidBody::btRigidBodyConstructionInfo info(moving ? rec.mass : 0, nullptr, shape,
                                                      moving ? rec.inertia : btVector3(0, 0, 0));
        info.m_startWorldTransform = src.getWorldTransform();
        info.m_friction = src.getFriction();
        info.m_restitution = src.getRestitution();
        info.m_rollingFriction = src.getRollingFriction();
        info.m_spinningFriction = src.getSpinningFriction();
        info.m_linearDamping = src.getLinearDamping();
        info.m_angularDamping = src.getAngularDamping();
        info.m_linearSleepingThreshold = src.getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = src.getAngularSleepingThreshold();
        auto body = std::make_unique<btRigidBody>(info);
        // The constructor sets the static flag from the mass, so the source's flags, such as
        // kinematic, are put in after it.
        body->setCollisionFlags(src.getCollisionFlags());
        body->setFlags(src.getFlags());
        body->setLinearFactor(src.getLinearFactor());
        body->setAngularFactor(src.getAngularFactor());
        body->updateInertiaTensor();
        body->setLinearVelocity(src.getLinearVelocity());
        body->setAngularVelocity(src.getAngularVelocity());
        // The constructor starts the interpolation state at the start transform with zero
        // velocities, so it has to be carried over separately.
        body->setInterpolationWorldTransform(src.getInterpolationWorldTransform());
        body->setInterpolationLinearVelocity(src.getInterpolationLinearVelocity());
        body->setInterpolationAngularVelocity(src.getInterpolationAngularVelocity());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void CopyJoint(btTypedConstraint& c, const std::unordered_map<const btCollisionObject*, btRigidBody*>& copies) {
        if (c.getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE) {
            std::fprintf(stderr, "no copy for constraint type %d\n", c.getConstraintType());
            std::abort();
        }
        auto& from = static_cast<btGeneric6DofSpring2Constraint&>(c);
        const rt::Joint* owner = OwnerOf(from);
        auto body = [&](btRigidBody& b) -> btRigidBody& {
            const auto it = copies.find(&b);
            // A body that was not among the copied objects is taken as the fixed world, which is
            // how a joint without a second body is held.
            return it == copies.end() ? btTypedConstraint::getFixedBody() : *it->second;
        };
        auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(body(from.getRigidBodyA()), body(from.getRigidBodyB()),
                                                                     from.getFrameOffsetA(), from.getFrameOffsetB(),
                                                                     from.getRotationOrder());
        *copy->getTranslationalLimitMotor() = *from.getTranslationalLimitMotor();
        // Assigning the whole motor structs brings over limits, springs, motor settings and the
        // solver's running values together.
        for (int i = 0; i < 3; ++i) *copy->getRotationalLimitMotor(i) = *from.getRotationalLimitMotor(i);
        Joint& added = joints.emplace_back();
        added.constraint = std::move(copy);
        added.breakForce = owner->BreakForce();
        added.breakTorque = owner->BreakTorque();
        // Only free-spinning motors need a rule in Step; others work from the copied motor
        // settings alone.
        if (auto* hinge = dynamic_cast<const HingeJoint*>(owner); hinge && hinge->UseMotor() && hinge->Motor().freeSpin) {
            added.freeSpin = true;
            added.target = hinge->Motor().targetVelocity;
        }
        added.constraint->setJointFeedback(&added.feedback);
        added.constraint->enableFeedback(true);
        world.addConstraint(added.constraint.get(), !owner->EnableCollision());
    }

    // The joint component a constraint of the layer stands for.
    static const rt::Joint* OwnerOf(const btTypedConstraint& c) {
        // Searches the current engine's active scene once per constraint, so that engine must
        // still be alive while the copy is made. A joint may have no record yet, hence the null
        // test.
        for (auto& root : Engine::Current().ActiveScene().Roots())
            for (const rt::Joint* j : root->GetComponentsInChildren<rt::Joint>(true))
                if (j->Rec() && j->Rec()->constraint.get() == &c) return j;
        std::fprintf(stderr, "a constraint without its joint\n");
        std::abort();
    }

    BulletWorld bullet;
    btDiscreteDynamicsWorld& world = bullet.world;
    // Declared ahead of the bodies and triggers so that the shapes outlive whatever points at
    // them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::pair<btCollisionObject*, const btRigidBody*>> triggerOf;
    std::vector<Spin> spins;
    std::deque<Joint> joints;  // stable addresses: Bullet holds each one's feedback
};

// Friction and bounce averaged while the raw world steps, as the layer has them.
class AveragedContacts {
public:
    // The callbacks are global to Bullet, so this affects every world stepped while the object
    // lives. Frictions of 0.6 and 0.2 give 0.4 here, where Bullet's default product gives 0.12.
    AveragedContacts() : _friction(gCalculateCombinedFrictionCallback), _restitution(gCalculateCombinedRestitutionCallback) {
        gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getFriction() + b->getFriction()) * btScalar(0.5);
        };
        gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
        };
    }
    // Puts back what was found at construction, so nested objects must end in reverse order.
    ~AveragedContacts() {
        gCalculateCombinedFrictionCallback = _friction;
        gCalculateCombinedRestitutionCallback = _restitution;
    }

private:
    CalculateCombinedCallback _friction, _restitution;
};

}  // namespace rt::bench
