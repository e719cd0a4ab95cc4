#pragma once
// Inside the physics module only: the Bullet world behind PhysicsWorld and the records that tie
// components to Bullet objects. Game code includes Physics.h, never this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

namespace rt {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;

namespace phys {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToRt(const btVector3& v) { return Vector3(float(v.x()), float(v.y()), float(v.z())); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToRt(const btQuaternion& q) { return Quaternion(float(q.x()), float(q.y()), float(q.z()), float(q.w())); }

struct JointRec;

enum class Kind {
    Body,     // a Rigidbody (dynamic or kinematic) with the colliders that belong to it
    Static,   // one solid collider without a rigid body
    Trigger,  // one trigger collider, with or without a rigid body
};

struct Slot {
    Collider* collider = nullptr;  // null once the collider left; the owner is rebuilt without it
    std::unique_ptr<btCollisionShape> shape;
};

// One Bullet collision object and the components it stands for.
struct PhysObject {
    Kind kind = Kind::Static;
    GameObject* go = nullptr;    // the object whose transform the Bullet object follows
    Rigidbody* rb = nullptr;     // Body: the owner; Trigger: the body it reports as attached
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* body = nullptr;  // `object` as a rigid body (Body and Static)
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape, when not a slot's own
    std::vector<Slot> slots;      // Body: in compound child order
    std::vector<JointRec*> joints;  // joints that use this body, on either side
    Vector3 comLocal;             // Bullet frame origin from the object origin, rotated frame, world units
    Vector3 scale{1, 1, 1};       // lossy scale the shapes were built at
    uint64_t version = ~uint64_t(0);  // transform version when the two last agreed
    int layer = 0;
    int depth = 0;                // parents are written before their children
    bool inWorld = false;
    bool dirty = true;            // shapes and mass to build again
    bool kinematic = false;
    bool interpolated = false;    // its transform shows an in-between pose this frame
    bool asleep = false;          // its transform has the pose it fell asleep in
    bool dead = false;            // out of the world, to be dropped at the next sweep
    float mass = 1;               // as built (kinematic bodies are massless in Bullet)
    btVector3 inertia{1, 1, 1};
    Vector3 preVelocity;          // linear velocity before the last step (impact speeds)
    btTransform previous;         // Bullet frame before the last step (interpolation)
    bool hasMoveTarget = false, hasRotateTarget = false;
    Vector3 moveTarget;
    Quaternion rotateTarget;
    btTransform target;           // the frame a kinematic move ends at

    bool IsDynamic() const { return kind == Kind::Body && !kinematic; }
    Collider* SlotCollider(int index) const;
};

struct JointRec {
    Joint* joint = nullptr;
    PhysObject* own = nullptr;
    PhysObject* other = nullptr;  // null: held by the world
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    bool motorOn = false;  // what the motor row last was (free spin switches it per step)
};

inline PhysObject* ObjectOf(const btCollisionObject* o) {
    return o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

// Bullet frame of an object pose: the transform's origin moved by the centre-of-mass offset.
btTransform FrameOf(Vector3 position, Quaternion rotation, Vector3 comLocal);
// The transform pose back from a Bullet frame.
void PoseOf(const btTransform& frame, Vector3 comLocal, Vector3& position, Quaternion& rotation);

}  // namespace phys

class PhysicsWorld::Impl {
public:
    Impl();
    ~Impl();

    // Components report in; everything is built at the next Flush.
    void MarkDirty(Rigidbody& rb);
    void MarkDirty(Collider& c);
    void MarkDirty(Joint& j);
    // Leaving the world takes effect at once (the component may be freed right after).
    void RemoveBody(Rigidbody& rb);
    void RemoveCollider(Collider& c);
    void RemoveJoint(Joint& j);
    // Builds what is pending and takes up transforms moved by game code.
    void Flush();
    void SyncMovedTransforms(bool forQuery);

    void Step(float dt);
    void Interpolate(float alpha);
    void RestoreInterpolated();
    void UnloadScene(const Scene& scene);
    void LayerMatrixChanged();
    void SetGravity(Vector3 g);

    // Material of a body or static object changed.
    void MaterialChanged(phys::PhysObject& obj);
    // The body's kinematic/gravity/damping/sleep settings changed.
    void BodySettingsChanged(phys::PhysObject& obj);
    // Puts a body at a pose at once (its transform too).
    void Teleport(phys::PhysObject& obj, Vector3 position, Quaternion rotation);

    bool ShouldCollide(const phys::PhysObject* a, const phys::PhysObject* b) const;
    btDiscreteDynamicsWorld& World() { return *_world; }
    int64_t StepCount() const { return _stepCount; }

private:
    class Dispatcher;
    struct Filter;

    // Membership (WorldBuild.cpp)
    void ResolveBody(Rigidbody& rb);
    void ResolveCollider(Collider& c);
    void Detach(Collider& c);
    phys::PhysObject& NewObject(phys::Kind kind, GameObject& go);
    void DestroyObject(phys::PhysObject& obj);
    void Rebuild(phys::PhysObject& obj);
    void BuildBody(phys::PhysObject& obj);
    void BuildSingle(phys::PhysObject& obj);
    void AddToWorld(phys::PhysObject& obj);
    void RemoveFromWorld(phys::PhysObject& obj);
    void ApplyBodySettings(phys::PhysObject& obj);
    void ApplyMaterial(phys::PhysObject& obj);
    void SortByDepth();
    void Sweep();

    // Joints (WorldJoints.cpp)
    void BuildJoint(Joint& j);
    void DropConstraint(phys::JointRec& rec);
    void UnlinkJoints(phys::PhysObject& obj);
    void PrepareMotors();
    void CheckBreaks();

    // Step (World.cpp)
    void PreStep();
    void PostStep();
    void DispatchBreaks();

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<Dispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<Filter> _filter;

    std::vector<std::unique_ptr<phys::PhysObject>> _objects;
    std::vector<std::unique_ptr<phys::JointRec>> _joints;
    std::vector<Ref<Rigidbody>> _dirtyBodies;
    std::vector<Ref<Collider>> _dirtyColliders;
    std::vector<Ref<Joint>> _dirtyJoints;
    std::vector<Ref<Joint>> _waitingJoints;  // enabled, but a body they need is not in the world
    bool _anyDirty = false;
    uint64_t _syncedChanges = ~uint64_t(0);  // Transform::Changes() at the last full look for moves
    bool _depthDirty = false;
    bool _flushing = false;
    int64_t _stepCount = 0;

    struct Break {
        Ref<Joint> joint;
        Ref<GameObject> owner;
        float value;
    };
    std::vector<Break> _breaks;
    std::vector<phys::PhysObject*> _written;  // scratch of PostStep
    phys::ContactTracker _contacts;
};

}  // namespace rt
