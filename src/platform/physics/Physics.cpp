/*
 * Answers ray and sphere queries against the Bullet world and edits the global gravity, trigger
 * and layer settings. Each query first brings the world up to date, then filters in two stages:
 * whole objects before the narrow phase, single colliders when a hit is reported. Rays share one
 * callback, which either keeps the nearest hit or gathers them all for sorting. Settings live
 * outside the world, so they can be changed while none exists; a live world is told of changes to
 * gravity and layers.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

using phys::Kind;
using phys::PhysObject;

namespace {

// The world ready for a query: pending objects built, moves made by game code taken up.
PhysicsWorld::Impl* QueryWorld() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return nullptr;
    PhysicsWorld::Impl& impl = w->GetImpl();
    // Both steps come before any test, or a query would miss new colliders and find moved ones at
    // their old place.
    impl.Flush();
    impl.SyncMovedTransforms(true);
    return &impl;
}

// An explicit choice by the caller wins; the global setting counts only for UseGlobal.
bool HitsTriggers(QueryTriggers q) {
    return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && phys::GetSettings().queriesHitTriggers);
}

// The & 31 keeps the shift within the width of the mask. Layer 3 with mask 8 gives 8 >> 3 = 1, so
// it passes.
bool InMask(const Collider& c, unsigned mask) { return (mask >> (c.GetGameObject().Layer() & 31)) & 1u; }

bool Wanted(const btBroadphaseProxy* proxy, bool triggers) {
    const PhysObject* o = phys::ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && !o->dead && (triggers || o->kind != Kind::Trigger);
}

// Wanted, and not a single-collider object outside the mask: those need no narrow-phase test.
bool Wanted(const btBroadphaseProxy* proxy, bool triggers, unsigned mask) {
    if (!Wanted(proxy, triggers)) return false;
    const PhysObject* o = phys::ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // An object with several colliders passes whatever the mask, because they may sit on different
    // layers; the result callbacks test the one that was hit.
    return o->slots.size() != 1 || !o->slots[0].collider || InMask(*o->slots[0].collider, mask);
}

// The caller sets the fields before the cast. m_closestHitFraction starts at 1, the far end of the
// ray, and shrinks only in nearest mode.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    bool all = false;
    bool triggers = true;
    unsigned mask = 0;
    std::vector<std::pair<btScalar, RaycastHit>> hits;  // all: every hit; else empty
    RaycastHit nearest;  // not all: the hit so far, kept out of the heap
    bool found = false;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, triggers, mask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Not null here: needsCollision has already turned away objects without a record.
        const PhysObject* o = phys::ObjectOf(r.m_collisionObject);
        // A compound reports the child it hit as the triangle index.
        Collider* c = o->SlotCollider(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Colliders the ray starts in are not met (Bullet reports them at the start).
        if (!c || !InMask(*c, mask) || r.m_hitFraction <= 0) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // The normal may come in the object's local space; the object's rotation then takes it to
        // world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = phys::ToRt(from.lerp(to, r.m_hitFraction));
        hit.normal = phys::ToRt(n.normalized());
        // The fraction runs over the cast length, so 0.25 on a ray of 10 is a distance of 2.5.
        hit.distance = static_cast<float>((to - from).length() * r.m_hitFraction);
        hit.collider = c;
        // A static object reports no rigid body, and the hit's transform is then the collider's
        // own.
        hit.rigidbody = o->kind == Kind::Static ? nullptr : o->rb;
        hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &c->GetTransform();
        m_collisionObject = r.m_collisionObject;
        // Returning the unchanged fraction keeps the ray at full length, so colliders behind this
        // one are still reported.
        if (all) {
            hits.emplace_back(r.m_hitFraction, hit);
            return m_closestHitFraction;
        }
        nearest = hit;
        found = true;
        // Shortens the ray to this hit, so anything farther is rejected from here on.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Bullet's ray walk slab-tests every tree node it meets, which dominates the cost of the many
// short sweeps fast bodies make each step. For those a box-overlap walk finds the same leaves for
// less, since the sweep's box hardly covers more than the sweep; leaves get the same narrow phase.
constexpr float kShortRay = 4.0f;

// Walks the broadphase trees with an explicit stack. Leaves come in no order along the ray; the
// nearest hit still wins because each accepted one shortens the fraction that later hits must
// beat.
void ShortRayTest(const btDbvtBroadphase& broadphase, RayCallback& cb) {
    // The box needs its smaller corner first whichever way the ray points: from (3, 0, 0) to (1,
    // 2, 0) gives lo (1, 0, 0) and hi (3, 2, 0).
    btVector3 lo = cb.from, hi = cb.from;
    lo.setMin(cb.to);
    hi.setMax(cb.to);
    const btDbvtVolume sweep = btDbvtVolume::FromMM(lo, hi);
    const btTransform fromT(btMatrix3x3::getIdentity(), cb.from), toT(btMatrix3x3::getIdentity(), cb.to);
    // Kept between calls so that its memory is reused; assign drops whatever an earlier walk left.
    thread_local std::vector<const btDbvtNode*> stack;
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        stack.assign(1, set.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, sweep)) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            if (cb.m_closestHitFraction == btScalar(0)) return;
            auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The tree walk does no filtering of its own, so the callback's filter must be asked
            // before the narrow phase.
            if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
            btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), cb);
        }
    }
}

// Leaves the callback without hits when there is no world, the direction is zero or maxDistance is
// not above zero; NaN fails that last test too.
void CastRay(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask, QueryTriggers triggers, bool all,
             RayCallback& cb) {
    PhysicsWorld::Impl* w = QueryWorld();
    const Vector3 d = direction.Normalized();
    if (!w || d == Vector3() || !(maxDistance > 0)) return;
    // Far enough for any level, near enough for float precision.
    const float length = std::min(maxDistance, 1e5f);
    cb.all = all;
    cb.triggers = HitsTriggers(triggers);
    cb.mask = mask;
    cb.from = phys::ToBt(origin);
    cb.to = phys::ToBt(origin + d * length);
    // The short walk serves nearest-hit rays only: a length of 3 takes it, while 10, or any
    // gather-all cast, goes through Bullet's own ray test.
    if (!all && length <= kShortRay)
        ShortRayTest(static_cast<const btDbvtBroadphase&>(*w->World().getBroadphase()), cb);
    else
        w->World().rayTest(cb.from, cb.to, cb);
    // Hits arrive in tree order, so they are sorted by fraction, nearest first; equal ones keep
    // the order in which they were found.
    if (all) std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

Vector3 Physics::Gravity() { return phys::GetSettings().gravity; }

void Physics::SetGravity(Vector3 gravity) {
    phys::GetSettings().gravity = gravity;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() { return phys::GetSettings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { phys::GetSettings().queriesHitTriggers = hit; }

// A set bit means the two layers collide, hence the negation. Layers outside 0 to 31 count as not
// ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((phys::GetSettings().collisionMasks[a] >> b) & 1u);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Stops when nothing would change, which spares the world a needless update.
    if (a < 0 || a > 31 || b < 0 || b > 31 || GetIgnoreLayerCollision(a, b) == ignore) return;
    unsigned* masks = phys::GetSettings().collisionMasks;
    if (ignore) {
        // Both rows change so that the order of the layers does not matter: ignoring 2 and 5
        // clears bit 5 in row 2 and bit 2 in row 5.
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().LayerMatrixChanged();
}

unsigned Physics::CollisionMask(int layer) { return layer >= 0 && layer < 32 ? phys::GetSettings().collisionMasks[layer] : 0; }

// Tests a temporary sphere that is never added to the world. The result is in no set order and
// holds each collider once; a negative radius gives an empty list.
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, unsigned layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w || radius < 0) return out;
    // A zero radius still probes, as a sphere of 0.0001.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), phys::ToBt(center)));

    struct Callback final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        bool triggers = true;
        unsigned mask = 0;
        std::vector<Collider*>* out = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, triggers, mask); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance is a gap between the surfaces, not an overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the probe as either object of the pair, and the child index has to
            // come from the other side.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const PhysObject* o = phys::ObjectOf((probeFirst ? w1 : w0)->getCollisionObject());
            Collider* c = o ? o->SlotCollider(probeFirst ? index1 : index0) : nullptr;
            // One collider can report several contact points, so it is looked up before being
            // added.
            if (c && InMask(*c, mask) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.triggers = HitsTriggers(triggers);
    cb.mask = layerMask;
    cb.out = &out;
    w->World().contactTest(&probe, cb);
    return out;
}

// On a miss, hit keeps what the caller had in it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      QueryTriggers triggers) {
    RayCallback cb;
    CastRay(origin, direction, maxDistance, layerMask, triggers, false, cb);
    if (!cb.found) return false;
    hit = cb.nearest;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Returns the hits from nearest to farthest, without the fractions they were sorted by; empty when
// nothing was met.
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                                            QueryTriggers triggers) {
    RayCallback cb;
    CastRay(origin, direction, maxDistance, layerMask, triggers, true, cb);
    std::vector<RaycastHit> out;
    out.reserve(cb.hits.size());
    for (auto& h : cb.hits) out.push_back(h.second);
    return out;
}

}  // namespace rt
