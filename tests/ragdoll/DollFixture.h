/*
 * Builds a small jointed character as template text and gives the tests a fixture that loads it
 * and records what it scores and sends to the replay. Each row of the part table becomes a JSON
 * node, the nodes are nested along their joints under a root with the Doll component, and MakeDoll
 * loads that text and places a copy in the scene. Components refer to each other by "@" and a path
 * below the root, so node names, nesting and FixturePath must agree. The panel and replay pointers
 * stay null until MakeController is called.
 */
#pragma once
// A small character built from the physics tests' ragdoll table, as a template text, so the
// ragdoll's rules can be tried without the real characters' tuning. Parts are nested by their
// joints (the doll flattens them), each with a sprite, a bone picture and a hinge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/Game.h"
#include "hazards/HazardScene.h"
#include "gameplay/ScorePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScenes.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/Ground.h"
#include "replay/ReplayManager.h"

namespace rt::test {

// The rfind calls with position 0 test for a prefix, so "spine1" gives "Spine" and "armLL" gives
// "Arm". Names that match nothing end as "Leg" without any error, which a new kind of part would
// run into.
inline const char* DescOf(const std::string& part) {
    if (part == "head") return "Head";
    if (part.rfind("spine", 0) == 0) return "Spine";
    if (part.rfind("arm", 0) == 0) return "Arm";
    return "Leg";
}

// The path of a part inside the nested template ("spine1/legLU/legLL").
inline std::string FixturePath(const std::string& name) {
    // Climbs from parent to parent: "legLL" asks for "legLU", which asks for "spine1", where the
    // climb stops because it has no parent. A name that is not in the table comes back unchanged,
    // and a loop of parents would never end.
    for (const PartSpec& p : RagdollParts())
        if (p.name == name) return p.parent ? FixturePath(p.parent) + "/" + name : name;
    return name;
}

// Makes the complete node for one part, without its child parts. The table gives centres and
// anchors in the doll's space, while the template wants positions relative to the parent and
// anchors relative to the part, hence the subtractions. They hold because part nodes have no scale
// or rotation of their own.
inline nlohmann::json FixturePart(const PartSpec& p, Vector2 parentCentre, float breakForce) {
    using nlohmann::json;
    const std::string path = FixturePath(p.name);
    json part = {{"name", p.name},
                 {"layer", "Doll"},
                 {"position", {p.centre.x - parentCentre.x, p.centre.y - parentCentre.y, 0}}};
    json comps = json::array();
    // Kinematic bodies keep the doll in its pose until a run starts.
    comps.push_back({{"type", "Rigidbody"}, {"mass", p.mass}, {"isKinematic", true}});
    comps.push_back({{"type", "CapsuleCollider"}, {"radius", p.radius}, {"height", p.height}, {"direction", p.direction}});
    // A part without a parent gets no hinge. One value limits both force and torque, and the
    // default of 1e9 is far above what the tests apply, so joints go only when a test removes them
    // or passes a lower limit.
    if (p.parent)
        comps.push_back({{"type", "HingeJoint"},
                         {"connectedBody", "@" + FixturePath(p.parent)},
                         {"anchor", {p.anchor.x - p.centre.x, p.anchor.y - p.centre.y, 0}},
                         {"useLimits", true},
                         {"limits", {{"min", p.minAngle}, {"max", p.maxAngle}}},
                         {"useSpring", true},
                         {"spring", {{"spring", p.spring}, {"damper", kRagdollDamper}, {"targetPosition", 0}}},
                         {"breakForce", breakForce},
                         {"breakTorque", breakForce}});
    // The two sound references name nodes directly under the root, so all parts share them; the
    // tests look for these same names in the recorded paths.
    comps.push_back({{"type", "DollPart"},
                     {"_desc", DescOf(p.name)},
                     {"_sprite", "@" + path + "/sprite"},
                     {"_bodyHit", "@Hit"},
                     {"_boneBreak", "@Crack"},
                     {"_bone", "@" + path + "/bone"}});
    part["components"] = comps;
    // The picture's size follows the capsule: with radius 0.1 and height 0.5, direction 1 gives
    // 0.2 wide by 0.5 high, and another direction gives 0.5 by 0.2.
    const float w = p.direction == 1 ? 2 * p.radius : p.height, h = p.direction == 1 ? p.height : 2 * p.radius;
    // Scale sits on these two children and not on the part, so the collider and nested parts are
    // not stretched. The bone is a third of the limb's width and 0.8 of its height, and its higher
    // sorting order draws it on top. json::array is spelled out because bare braces around pairs
    // that start with a string may be read as an object.
    part["children"] = json::array(
        {{{"name", "sprite"},
          {"scale", {w / 0.4f, h, 1}},
          {"components", {{{"type", "SpriteRenderer"}, {"m_Sprite", "Sprites/Limb"}, {"m_Color", "#d9d9d9"}, {"m_SortingOrder", 10}}}}},
         {{"name", "bone"},
          {"scale", {w / 1.2f, h * 0.8f, 1}},
          {"components", {{{"type", "SpriteRenderer"}, {"m_Sprite", "Sprites/Limb"}, {"m_Color", "#f5f5f0"}, {"m_SortingOrder", 11}}}}}});
    return part;
}

// A single clip leaves RandomAudio nothing to choose, and with playOnAwake off the source is
// silent until it is told to play.
inline nlohmann::json Sound(const char* name, const char* clip) {
    return {{"name", name},
            {"components",
             {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "RandomAudio"}, {"Clips", {clip}}}}}};
}

// The character standing with its feet at the root; the arrow's tip on spine1, pointing right and up.
inline std::string FixtureDollJson(float breakForce = 1e9f) {
    using nlohmann::json;
    std::map<std::string, json> nodes;
    std::map<std::string, Vector2> centres;
    // All centres are collected first, so a part can look up its parent's wherever that stands in
    // the table.
    for (const PartSpec& p : RagdollParts()) centres[p.name] = p.centre;
    for (const PartSpec& p : RagdollParts())
        nodes[p.name] = FixturePart(p, p.parent ? centres[p.parent] : Vector2{}, breakForce);
    // The grip point must be added before the nesting below, since push_back stores a copy and a
    // later change to this node would not reach its parent.
    nodes["armLL"]["children"].push_back({{"name", "hand"}, {"position", {0, -0.17, 0}}});
    // Children before parents, so each is complete when it is put into its parent.
    const auto& parts = RagdollParts();
    // Going backwards gives children before parents only as long as the table lists each parent
    // ahead of its children.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (it->parent) nodes[it->parent]["children"].push_back(nodes[it->name]);
    json root = {{"name", "Simple"}};
    root["components"] = json::array({{{"type", "Doll"},
                                       {"_price", 0},
                                       {"ArrowEnd", "@arrow"},
                                       {"ArrowStart", "@arrow/start"},
                                       {"Holders", {"@" + FixturePath("armLL") + "/hand"}},
                                       {"ScreamSound", "@Scream"},
                                       {"OuchSound", "@Ouch"},
                                       {"TearBloodTemplate", "Effects/TearBlood"}}});
    // Only spine1 goes in, as it already contains the parts nested below it. A part whose parents
    // do not lead to spine1 would be missing from the doll.
    root["children"] = json::array({nodes["spine1"],
                                    {{"name", "arrow"},
                                     {"position", {0, 1.02, 0}},
                                     {"children", {{{"name", "start"}, {"position", {-0.7, -0.7, 0}}}}}},
                                    {{"name", "Scream"},
                                     {"components",
                                      {{{"type", "AudioSource"}, {"clip", "Sounds/Scream1"}, {"playOnAwake", false}},
                                       {{"type", "TimeScaleDependedAudio"}}}}},
                                    Sound("Hit", "Sounds/Ouch1"), Sound("Crack", "Sounds/BoneCrack1"), Sound("Ouch", "Sounds/Ouch2")});
    return root.dump();
}

// Writes down what the doll scores.
class RecordingScorePanel final : public ScorePanel {
public:
    struct Entry {
        int amount;
        ScoreType type;
        std::string desc;
    };
    std::vector<Entry> entries;
    // Replaces the panel's own scoring and does not pass the call on. The last flag is dropped, so
    // tests cannot check it.
    void AddScore(int amount, ScoreType type, const std::string& desc, bool) override {
        entries.push_back({amount, type, desc});
    }
    int Total(ScoreType type) const {
        int n = 0;
        for (const Entry& e : entries) n += e.type == type ? e.amount : 0;
        return n;
    }
};

// Reports that it is recording at all times, so code that first asks IsRecording still sends its
// events, and keeps them as plain text in the order they arrive.
class RecordingReplay final : public ReplayManager {
public:
    struct Entry {
        std::string path, method, parameter;
    };
    std::vector<Entry> events;
    bool IsRecording() const override { return true; }
    void AddEvent(const std::string& path, const std::string& method, const std::string& parameter) override {
        events.push_back({path, method, parameter});
    }
};

class DollTest : public ::testing::Test {
protected:
    // The fixed seed makes random choices repeat from run to run. The time scale is global, so it
    // is set here and again in TearDown, or a slow motion test could slow the next one.
    void SetUp() override {
        engine.NewEmptyScene("DollTest");
        Random::InitState(7);
        Time::SetTimeScale(1);
    }
    void TearDown() override { Time::SetTimeScale(1); }

    // The character in the scene at `at` (its feet), still posed (kinematic).
    Doll* MakeDoll(Vector2 at = {0, 0}, float breakForce = 1e9f) {
        // A load error is reported with EXPECT and a null return, because the ASSERT macros cannot
        // be used in a function that returns a value. Callers get null if loading or instantiating
        // fails.
        TemplateResult t = TemplateLoader::LoadText(FixtureDollJson(breakForce), "fixture doll");
        EXPECT_TRUE(t.root) << t.error;
        if (!t.root) return nullptr;
        // The template is moved before it is copied, so the doll comes into being at its place and
        // is not shifted there afterwards.
        t.root->GetTransform().SetPosition(Vector3(at));
        GameObject* go = Instantiate(*t.root);
        return go ? go->GetComponent<Doll>() : nullptr;
    }
    // A controller with a recording score panel and recorder.
    void MakeController() {
        GameObject* go = GameObject::Create("Game");
        // The panel and the recorder belong to the game object; the fixture only keeps pointers to
        // them for the checks.
        panel = &go->AddComponent<RecordingScorePanel>();
        replay = &go->AddComponent<RecordingReplay>();
        Game& game = go->AddComponent<Game>();
        game.SetScorePanel(panel);
        game.SetReplayManager(replay);
    }
    // The position is the middle of the box, so a centre at y -0.5 with height 1 puts the surface
    // at 0.
    static GameObject* GroundBox(Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create("ground");
        go->SetLayer(Layers::NameToLayer("Ground"));
        go->GetTransform().SetPosition(Vector3(centre));
        go->AddComponent<BoxCollider>().SetSize({size.x, size.y, 4});
        go->AddComponent<Ground>();
        return go;
    }
    // Each frame lasts one fixed time step, so at normal time scale n frames make n physics steps.
    void Steps(int n) { engine.RunFrames(n, Time::kFixedDeltaTime); }

    // Declared before the engine, so it is built first and destroyed after it, and the scratch
    // store is in place for the engine's whole life.
    ScratchPrefs prefs;  // statistics and goal progress go to a scratch store
    Engine engine;
    RecordingScorePanel* panel = nullptr;
    RecordingReplay* replay = nullptr;
};

}  // namespace rt::test
