/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks on components. Collect
 * gathers this step's touching collider pairs, compares them with the last step's and queues
 * events; Dispatch then sends them. Callbacks may disable colliders or unload scenes while this
 * runs, so ended pairs are marked gone instead of being erased, and a growing unload count tells
 * the loops to stop before they touch freed objects.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt::phys {

// --- PairTable ---

size_t PairTable::Home(const void* a, const void* b) const {
    // The two pointers are mixed differently, so (a, b) and (b, a) are different keys and callers
    // must keep one order. The final mask needs a power-of-two table size, which Grow provides by
    // doubling from 64.
    uint64_t x = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
    x ^= (reinterpret_cast<uintptr_t>(b) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    x ^= x >> 29;
    return static_cast<size_t>(x) & (_entries.size() - 1);
}

void PairTable::Reset() {
    _count = 0;
    // Raising the generation empties the table without touching its entries. When the counter
    // wraps to 0, old stamps could match again, so they are cleared and counting restarts at 1.
    if (++_gen == 0) {
        for (auto& e : _entries) e.gen = 0;
        _gen = 1;
    }
}

int PairTable::Find(const void* a, const void* b) const {
    if (_entries.empty()) return -1;
    const size_t mask = _entries.size() - 1;
    // Linear probing that ends at the first entry of another generation. Insert keeps at least
    // half the table free, so such an entry exists.
    for (size_t i = Home(a, b);; i = (i + 1) & mask) {
        const Entry& e = _entries[i];
        if (e.gen != _gen) return -1;
        if (e.a == a && e.b == b) return e.index;
    }
}

void PairTable::Insert(const void* a, const void* b, int index) {
    // Does not look for an existing key, so call Find first. A table of 64 takes 32 pairs; the
    // next makes 33 * 2 = 66 and it grows.
    if ((_count + 1) * 2 > _entries.size()) Grow();
    const size_t mask = _entries.size() - 1;
    size_t i = Home(a, b);
    while (_entries[i].gen == _gen) i = (i + 1) & mask;
    _entries[i] = {a, b, index, _gen};
    ++_count;
}

void PairTable::Grow() {
    std::vector<Entry> old = std::move(_entries);
    _entries.assign(std::max<size_t>(64, old.size() * 2), Entry{});
    const uint32_t gen = _gen;
    // Insert counts the pairs again as they move to their new places. At most a quarter of the new
    // table is filled, so it does not grow again in this loop.
    _count = 0;
    for (const Entry& e : old)
        if (e.gen == gen) Insert(e.a, e.b, e.index);
}

// --- ContactTracker ---

namespace {

Rigidbody* BodyOf(const PhysObject& o) { return o.kind == Kind::Static ? nullptr : o.rb; }

Vector3 VelocityOf(const PhysObject& o) {
    if (o.kind != Kind::Body) return {};
    // A dynamic body reports the velocity saved before the step, because the solver has already
    // changed the current one. A kinematic body is not slowed by contacts, so its current value
    // serves.
    return o.kinematic ? ToRt(o.body->getLinearVelocity()) : o.preVelocity;
}

// Every awake, enabled component of the collider's object and of its body's object. Objects are
// freed only at the end of the frame or by a scene unload, which `unloads` tells of.
template <class F>
void ForEachReceiver(Collider& c, Rigidbody* rb, const uint64_t& unloads, F&& call) {
    const uint64_t before = unloads;
    // The body's object is added when it differs from the collider's own, so no component is
    // called twice.
    GameObject* objects[2] = {&c.GetGameObject(), rb ? &rb->GetGameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* go : objects) {
        if (!go) continue;
        // Goes by index and reads the size again each round, since a callback may add components.
        // The unload count is tested first, before the object is touched.
        for (size_t i = 0; unloads == before && i < go->Components().size(); ++i) {
            Component* comp = go->Components()[i].get();
            if (!comp->HasAwoken() || comp->IsDestroyPending() || !comp->IsActiveAndEnabled()) continue;
            call(*comp);
        }
    }
}

// Callbacks can nest (a callback switches off a collider, whose pairs end at once), so each level
// has its own Collision to fill.
Collision& ScratchCollision(int depth) {
    // Held by pointer, so a nested callback that enlarges the pool does not move the Collision an
    // outer callback is still reading.
    thread_local std::vector<std::unique_ptr<Collision>> pool;
    while (static_cast<int>(pool.size()) <= depth) pool.push_back(std::make_unique<Collision>());
    return *pool[depth];
}
thread_local int g_depth = 0;

}  // namespace

// Reuses old records, which keeps their contact storage. Just contacts and gone are reset; the
// caller must fill in the rest.
PairRecord& ContactTracker::NewRecord() {
    if (_liveCount == _live.size()) _live.emplace_back();
    PairRecord& r = _live[_liveCount++];
    r.contacts.clear();
    r.gone = false;
    return r;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld::Impl& world) {
    // The last step's pairs become the old ones, and the buffers from the step before are reused.
    std::swap(_live, _old);
    std::swap(_liveCount, _oldCount);
    std::swap(_liveTable, _oldTable);
    _liveCount = 0;
    _liveTable.Reset();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysObject* o0 = ObjectOf(m->getBody0());
        const PhysObject* o1 = ObjectOf(m->getBody1());
        // Manifolds outlive the reason for them (a joint made since, layers changed): skip those.
        if (!o0 || !o1 || !world.ShouldCollide(o0, o1) || !m->getBody0()->checkCollideWith(m->getBody1())) continue;
        const bool trigger = o0->kind == Kind::Trigger || o1->kind == Kind::Trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            if (trigger && cp.getDistance() > 0) continue;  // a trigger needs real overlap
            Collider* c0 = o0->SlotCollider(cp.m_index0);
            Collider* c1 = o1->SlotCollider(cp.m_index1);
            if (!c0 || !c1) continue;
            // Orders the pair by address, so it has the same key whichever body Bullet lists
            // first. std::less gives a valid order even for unrelated pointers.
            const bool swap = std::less<const Collider*>()(c1, c0);
            const PhysObject& oa = swap ? *o1 : *o0;
            const PhysObject& ob = swap ? *o0 : *o1;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Points with the same two colliders are merged into one record, even when they come
            // from different manifolds.
            int index = _liveTable.Find(a, b);
            if (index < 0) {
                index = static_cast<int>(_liveCount);
                PairRecord& r = NewRecord();
                r.a = a;
                r.b = b;
                r.rbA = BodyOf(oa);
                r.rbB = BodyOf(ob);
                r.velocityA = VelocityOf(oa);
                r.velocityB = VelocityOf(ob);
                r.trigger = trigger;
                _liveTable.Insert(a, b, index);
            }
            // Bullet's normal points from body 1 towards body 0.
            const btVector3 n = swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            _live[index].contacts.push_back({ToRt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f), ToRt(n),
                                             static_cast<float>(cp.getDistance()),
                                             static_cast<float>(cp.getAppliedImpulse())});
        }
    }

    _events.clear();
    _matched.assign(_oldCount, 0);
    for (uint32_t i = 0; i < _liveCount; ++i) {
        const int o = _oldTable.Find(_live[i].a, _live[i].b);
        // An old pair marked gone does not continue: if the two still touch, this counts as a new
        // Enter.
        if (o >= 0 && !_old[o].gone) {
            _matched[o] = 1;
            _events.push_back({EventType::Stay, false, i});
        } else {
            _events.push_back({EventType::Enter, false, i});
        }
    }
    for (uint32_t o = 0; o < _oldCount; ++o)
        if (!_matched[o] && !_old[o].gone) _events.push_back({EventType::Exit, true, o});
}

void ContactTracker::Dispatch() {
    const uint64_t unloads = _unloads;
    for (size_t i = 0; i < _events.size() && unloads == _unloads; ++i) {
        // A copy, because a callback that unloads a scene clears the list.
        const Event e = _events[i];
        PairRecord& r = e.old ? _old[e.index] : _live[e.index];
        // ColliderGone has already sent this pair's Exit during an earlier callback, so a Stay or
        // Enter must not follow.
        if (!e.old && r.gone) continue;
        Send(r, e.type);
    }
    _events.clear();
}

void ContactTracker::ColliderGone(const Collider& c) {
    std::vector<uint32_t> ended;
    for (uint32_t i = 0; i < _liveCount; ++i) {
        PairRecord& r = _live[i];
        if (r.gone || (r.a != &c && r.b != &c)) continue;
        // All pairs are marked before any Exit is sent, so a callback that comes back here cannot
        // end the same pair twice.
        r.gone = true;
        ended.push_back(i);
    }
    for (uint32_t i : ended) Send(_live[i], EventType::Exit);
}

void ContactTracker::BodyGone(const Rigidbody& rb) {
    for (uint32_t i = 0; i < _liveCount; ++i) {
        PairRecord& r = _live[i];
        // Later callbacks for the pair then treat this side as having no body and use the
        // collider's own object.
        if (r.rbA == &rb) r.rbA = nullptr;
        if (r.rbB == &rb) r.rbB = nullptr;
    }
}

void ContactTracker::ForgetScene(const Scene& scene) {
    for (uint32_t i = 0; i < _liveCount; ++i) {
        PairRecord& r = _live[i];
        if (r.gone) continue;  // its colliders may be gone already
        // Ends the pair without an Exit callback; the next Collect skips gone records when it
        // looks for exits.
        if (r.a->GetGameObject().GetScene() == &scene || r.b->GetGameObject().GetScene() == &scene) r.gone = true;
    }
    for (uint32_t i = 0; i < _oldCount; ++i) _old[i].gone = true;
    _events.clear();
    ++_unloads;
}

void ContactTracker::Send(PairRecord& r, EventType type) {
    // Compared with the value at the start and not with false, since ColliderGone sends its Exit
    // for pairs already marked gone.
    const bool wasGone = r.gone;
    const uint64_t unloads = _unloads;
    // Side b hears of it unless side a's callbacks ended the pair or unloaded the scene.
    auto goOn = [&] { return r.gone == wasGone && unloads == _unloads; };
    if (r.trigger) {
        auto deliver = [&](Collider& self, Rigidbody* body, Collider& other) {
            ForEachReceiver(self, body, _unloads, [&](Component& comp) {
                switch (type) {
                    case EventType::Enter: CallHook(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(other); }); break;
                    case EventType::Stay: CallHook(comp, "OnTriggerStay", [&] { comp.OnTriggerStay(other); }); break;
                    case EventType::Exit: CallHook(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(other); }); break;
                }
            });
        };
        deliver(*r.a, r.rbA, *r.b);
        if (goOn()) deliver(*r.b, r.rbB, *r.a);
        return;
    }
    // A Send nested inside a callback gets the next scratch slot and leaves this one's Collision
    // intact. Triggers pass just the other collider and need none.
    ++g_depth;
    auto deliver = [&](Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody, bool sideA) {
        Collision& col = ScratchCollision(g_depth);
        col.collider = &other;
        col.rigidbody = otherBody;
        col.gameObject = otherBody ? &otherBody->GetGameObject() : &other.GetGameObject();
        col.transform = &col.gameObject->GetTransform();
        // The other side minus this one: with a moving at 5 towards a resting b, a is told -5 and
        // b is told 5.
        col.relativeVelocity = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
        col.contacts.clear();
        Vector3 impulse;
        // An Exit carries no contacts and a zero impulse.
        if (type != EventType::Exit) {
            for (const RawContact& c : r.contacts) {
                // Stored normals point towards a, so side b gets them reversed, and its summed
                // impulse is reversed with them.
                const Vector3 n = sideA ? c.normalOnA : -c.normalOnA;
                col.contacts.push_back({c.point, n, &self, &other, c.separation});
                impulse += n * c.impulse;
            }
        }
        col.impulse = impulse;
        ForEachReceiver(self, selfBody, _unloads, [&](Component& comp) {
            switch (type) {
                case EventType::Enter: CallHook(comp, "OnCollisionEnter", [&] { comp.OnCollisionEnter(col); }); break;
                case EventType::Stay: CallHook(comp, "OnCollisionStay", [&] { comp.OnCollisionStay(col); }); break;
                case EventType::Exit: CallHook(comp, "OnCollisionExit", [&] { comp.OnCollisionExit(col); }); break;
            }
        });
    };
    deliver(*r.a, r.rbA, *r.b, r.rbB, true);
    if (goOn()) deliver(*r.b, r.rbB, *r.a, r.rbA, false);
    --g_depth;
}

}  // namespace rt::phys
