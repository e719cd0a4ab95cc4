/*
 * Provides the component and the journal that the engine tests share. Each life cycle hook of
 * Probe appends "label.Hook" to the journal, and EntriesOf picks out one label's hooks again.
 * Fields of several kinds are exposed by name for templates, copying and float properties.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace rt::test {

// An inline function's static is a single object across the program, so the test files that
// include this header see the same list.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
    RT_COMPONENT(Probe)
public:
    explicit Probe(std::string l = "probe") : label(std::move(l)) {}
    std::string label;
    int counter = 0;
    float speed = 1;
    Color tint;
    Vector3 offset;
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> targets;
    // Empty by default. It runs after "Update" has been noted, so what it does to the object comes
    // later in the journal.
    std::function<void(Probe&)> onUpdate;

    // The strings are the names used as template keys and property paths. A member left out here
    // cannot be reached by name.
    void Fields(FieldVisitor& v) override {
        v("label", label);
        v("counter", counter);
        v("speed", speed);
        v("tint", tint);
        v("offset", offset);
        v("target", target);
        v("partner", partner);
        v("targets", targets);
    }
    void Handlers(HandlerList& h) override {
        h.Add("Bump", this, &Probe::Bump);
        h.Add("SetSpeed", this, &Probe::SetSpeed);
        h.Add("Rename", this, &Probe::Rename);
    }
    void Bump() { ++counter; }
    void SetSpeed(float s) { speed = s; }
    void Rename(const std::string& s) { label = s; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the label at the time of the call, so a rename changes the prefix of later entries
    // only.
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Journal entries of one label, in order.
inline std::vector<std::string> EntriesOf(const std::string& label) {
    // The dot belongs to the prefix, so label "a" does not pick up entries of "ab".
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

}  // namespace rt::test
