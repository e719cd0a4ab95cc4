#pragma once
// Inside the physics module: which collider pairs touch from one step to the next, and the enter,
// stay and exit callbacks that follow. Pairs are collected first and called after, in the order
// Bullet found them, so callbacks may switch off or destroy anything.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

class btCollisionDispatcher;

namespace rt {

class GameObject;
class Scene;

namespace phys {

struct RawContact {
    Vector3 point;
    Vector3 normalOnA;  // from b towards a
    float separation = 0;
    float impulse = 0;
};

// Plain pointers: a collider leaves the world (and ends its pairs) before it can be freed, a rigid
// body clears itself from the pairs when it leaves, and a scene unload forgets everything.
struct PairRecord {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* rbA = nullptr;
    Rigidbody* rbB = nullptr;
    Vector3 velocityA, velocityB;
    std::vector<RawContact> contacts;
    bool trigger = false;
    bool gone = false;  // ended early: no more callbacks, and not an exit at the next step
};

// (collider, collider) -> record index, cleared in O(1) by a generation count.
class PairTable {
public:
    void Reset();
    int Find(const void* a, const void* b) const;
    void Insert(const void* a, const void* b, int index);

private:
    struct Entry {
        const void* a = nullptr;
        const void* b = nullptr;
        int index = -1;
        uint32_t gen = 0;
    };
    size_t Home(const void* a, const void* b) const;
    void Grow();
    std::vector<Entry> _entries;
    uint32_t _gen = 1;
    size_t _count = 0;
};

class ContactTracker {
public:
    // After a step: the touching pairs from the dispatcher's manifolds.
    void Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld::Impl& world);
    // Sends what Collect found: enters and stays, then exits of pairs that ended.
    void Dispatch();
    // A collider left the world: its pairs end now, with exits to whoever is still active.
    void ColliderGone(const Collider& c);
    // A rigid body left the world: its colliders stay in their pairs without it.
    void BodyGone(const Rigidbody& rb);
    // The scene's objects go: their pairs end without callbacks.
    void ForgetScene(const Scene& scene);

private:
    enum class EventType : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventType type;
        bool old;  // index into the previous step's records
        uint32_t index;
    };
    PairRecord& NewRecord();
    void Send(PairRecord& r, EventType type);

    std::vector<PairRecord> _live, _old;
    size_t _liveCount = 0, _oldCount = 0;
    PairTable _liveTable, _oldTable;
    std::vector<Event> _events;
    std::vector<uint8_t> _matched;
    uint64_t _unloads = 0;  // a callback that unloads the scene ends the dispatch
};

}  // namespace phys
}  // namespace rt
