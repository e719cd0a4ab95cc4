/*
 * Gives physics tests a fresh engine and short helpers for building objects, plus a component that
 * records physics callbacks. GoogleTest makes a new fixture object for each test, so no engine
 * carries over from one test to the next. SetUp opens the scene that the static builders fill,
 * Steps advances it, and CallbackLog stores what its object received, stamped with the world's
 * step count, for the test to read back.
 */
#pragma once
// Small scenes for the physics tests: an engine with an empty scene, boxes, ground, and a
// component that writes down the callbacks it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace rt::test {

// Writes down every contact, trigger and joint-break callback of its object.
class CallbackLog final : public Component {
    RT_COMPONENT(CallbackLog)
public:
    struct Entry {
        std::string what;   // "CollisionEnter", "TriggerExit", "JointBreak", ...
        std::string other;  // the other collider's object
        Collision collision;
        float value = 0;
        int64_t step = 0;
    };
    std::vector<Entry> entries;
    // Called after the entry is stored, so a handler can already find it in entries. The pointer
    // is null for trigger and joint-break events.
    std::function<void(const std::string&, const Collision*)> onEvent;

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what;
        return n;
    }
    // Null when nothing matches. The pointer leads into the vector, so a later callback may
    // invalidate it; read it before stepping again.
    const Entry* First(const std::string& what) const {
        for (const auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider& c) override { AddTrigger("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { AddTrigger("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { AddTrigger("TriggerExit", c); }
    void OnJointBreak(float force) override {
        entries.push_back({"JointBreak", "", {}, force, Steps()});
        if (onEvent) onEvent("JointBreak", nullptr);
    }

private:
    static int64_t Steps() { return PhysicsWorld::Get()->StepCount(); }
    void Add(const char* what, const Collision& c) {
        entries.push_back({what, c.collider->Name(), c, 0, Steps()});
        if (onEvent) onEvent(what, &c);
    }
    void AddTrigger(const char* what, Collider& c) {
        entries.push_back({what, c.Name(), {}, 0, Steps()});
        if (onEvent) onEvent(what, nullptr);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, before it makes any object.
    void SetUp() override { engine.NewEmptyScene("Physics"); }

    static GameObject* Make(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform().SetPosition(position);
        return go;
    }
    // A dynamic box (size edge lengths), or static when mass is 0.
    static GameObject* Box(const std::string& name, Vector3 position, Vector3 size, float mass = 1,
                           GameObject* parent = nullptr) {
        GameObject* go = Make(name, position, parent);
        if (mass > 0) go->AddComponent<Rigidbody>().SetMass(mass);
        go->AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    static GameObject* Ground(float y = 0, float width = 100) {
        // The slab is 1 thick, so its centre sits half a unit below y: for y = 0 it spans -1 to 0
        // and its top face is the ground level.
        return Box("ground", {0, y - 0.5f, 0}, {width, 1, 4}, 0);
    }
    // The object must have a Rigidbody; one from Box with mass 0 has none, and the null pointer
    // would be dereferenced.
    static Rigidbody& Body(GameObject* go) { return *go->GetComponent<Rigidbody>(); }

    // Each frame lasts one fixed time step, so frame counts in the tests stand for physics steps.
    void Steps(int n) { engine.RunFrames(n, Time::kFixedDeltaTime); }
    int64_t StepCount() { return PhysicsWorld::Get()->StepCount(); }

    Engine engine;
};

}  // namespace rt::test
