/*
 * Covers building object trees from JSON templates and switching between scenes made from them.
 * Tests write files into an asset folder and load them through Resources, or hand text straight to
 * TemplateLoader when the error message is what matters. A loaded template is cached and shared,
 * while placing it in another file makes a copy that can be overridden. The scene test drives
 * SceneManager and the engine, where a requested switch waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "support/AssetFolder.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLoader.h"

namespace rt::test {

TEST(Templates, LoadTreeFieldsAndReferences) {
    AssetFolder assets;
    // A reference starts with "@" and is a path from the template's root, with "@" alone meaning
    // the root. The component names Blade before the children are listed, so references have to be
    // resolved after the tree is built.
    assets.Write("Props/Saw.json", R"({
      // comments are allowed
      "name": "Saw", "position": [1, 2], "rotation": [0, 0, 90],
      "components": [ { "type": "Probe", "label": "saw", "speed": 2.5, "tint": "#FF000080",
                        "target": "@Blade", "partner": "@Blade", "targets": ["@", "@Blade"] } ],
      "children": [ { "name": "Blade", "active": false, "components": [ { "type": "Probe", "label": "blade" } ] } ]
    })");
    GameObject* saw = Resources::Load("Props/Saw");
    ASSERT_NE(saw, nullptr);
    Probe* p = saw->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "saw");
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    GameObject* blade = saw->FindChild("Blade");
    ASSERT_NE(blade, nullptr);
    EXPECT_FALSE(blade->ActiveSelf());
    EXPECT_EQ(p->target.Get(), blade);
    // The same text "@Blade" gives the object for one field and its Probe for the other. The type
    // of the field decides.
    EXPECT_EQ(p->partner.Get(), blade->GetComponent<Probe>());
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].Get(), saw);
    EXPECT_NEAR(saw->GetTransform().LocalRotation().ZAngle(), 90, 1e-3);
    // The same pointer comes back, so a change made to a loaded template would show for later
    // users of that path.
    EXPECT_EQ(Resources::Load("Props/Saw"), saw) << "loaded once";
}

TEST(Templates, NestedTemplateInstancesOverrideFields) {
    AssetFolder assets;
    assets.Write("Props/Saw.json", R"({ "name": "Saw", "components": [ { "type": "Probe", "speed": 1 } ] })");
    // Inside an instance, a component entry addresses the existing component of that type and
    // changes just the fields it lists.
    assets.Write("Levels/One.json", R"({ "name": "One", "children": [
        { "template": "Props/Saw", "name": "saw1", "position": [5, 0], "components": [ { "type": "Probe", "speed": 9 } ] } ] })");
    GameObject* level = Resources::Load("Levels/One");
    ASSERT_NE(level, nullptr);
    GameObject* saw1 = level->FindChild("saw1");
    ASSERT_NE(saw1, nullptr);
    // One Probe means the entry was merged into the copied component and not added beside it.
    EXPECT_EQ(saw1->GetComponents<Probe>().size(), 1u);
    EXPECT_FLOAT_EQ(saw1->GetComponent<Probe>()->speed, 9);
    // Loaded again to show that the override went into the level's copy and left the shared
    // template at 1.
    EXPECT_FLOAT_EQ(Resources::Load("Props/Saw")->GetComponent<Probe>()->speed, 1);

    // Outside an instance, a second component of a type is a second component.
    assets.Write("Props/Two.json", R"({ "components": [ { "type": "Probe", "speed": 1 }, { "type": "Probe", "speed": 2 } ] })");
    ASSERT_NE(Resources::Load("Props/Two"), nullptr);
    EXPECT_EQ(Resources::Load("Props/Two")->GetComponents<Probe>().size(), 2u);
}

TEST(Templates, InstancesOverrideAnyDescendantByPath) {
    AssetFolder assets;
    // A saw whose hub holds two probes, placed by a prop, placed twice by a level.
    assets.Write("Props/Saw.json", R"({ "name": "Saw", "children": [
        { "name": "Blade", "components": [ { "type": "Probe", "speed": 1 } ], "children": [
            { "name": "Hum", "components": [ { "type": "Probe", "label": "hum", "speed": 0.5 },
                                             { "type": "Probe", "label": "cut", "speed": 0.7 } ] } ] } ] })");
    // Adds a layer between saw and level, so the override paths below have to pass through two
    // template instances.
    assets.Write("Props/Trap.json", R"({ "name": "Trap", "children": [ { "template": "Props/Saw", "name": "saw" } ] })");
    // Override keys are paths below the placed object. "index" counts from 0 among components of
    // the same type and means the first when absent, while "add" appends a new component. The left
    // instance refers to "@right", which is listed after it.
    assets.Write("Levels/Two.json", R"({ "name": "Two", "children": [
        { "template": "Props/Trap", "name": "left", "overrides": {
            "saw/Blade": { "components": [ { "type": "Probe", "speed": 5 } ] },
            "saw/Blade/Hum": { "position": [0, 2], "components": [ { "type": "Probe", "index": 1, "speed": 9, "target": "@right" } ] } } },
        { "template": "Props/Trap", "name": "right", "overrides": {
            "saw/Blade/Hum": { "active": false, "components": [ { "type": "Probe", "speed": 3 }, { "type": "Probe", "add": true, "label": "new" } ],
                               "children": [ { "name": "Spark" } ] } } } ] })");
    GameObject* level = Resources::Load("Levels/Two");
    ASSERT_NE(level, nullptr);
    // Components come back in the order they were declared, so the positions used below match
    // "index". The path must exist, since the result of FindChild is used unchecked.
    auto probes = [&](const char* path) { return level->FindChild(path)->GetComponents<Probe>(); };
    EXPECT_FLOAT_EQ(probes("left/saw/Blade")[0]->speed, 5);
    EXPECT_FLOAT_EQ(probes("right/saw/Blade")[0]->speed, 1) << "each copy has its own values";
    const auto leftHum = probes("left/saw/Blade/Hum");
    ASSERT_EQ(leftHum.size(), 2u);
    // The entry with index 1 leaves the first probe at the saw's own 0.5.
    EXPECT_FLOAT_EQ(leftHum[0]->speed, 0.5f);
    EXPECT_FLOAT_EQ(leftHum[1]->speed, 9) << "index picks the second of a type";
    EXPECT_EQ(leftHum[1]->target.Get(), level->FindChild("right")) << "references are paths of the placing file";
    EXPECT_FLOAT_EQ(level->FindChild("left/saw/Blade/Hum")->GetTransform().LocalPosition().y, 2);
    const auto rightHum = probes("right/saw/Blade/Hum");
    // Two probes come from the saw and the third from the entry marked "add".
    ASSERT_EQ(rightHum.size(), 3u);
    EXPECT_FLOAT_EQ(rightHum[0]->speed, 3);
    EXPECT_EQ(rightHum[2]->label, "new");
    EXPECT_FALSE(level->FindChild("right/saw/Blade/Hum")->ActiveSelf());
    // Children listed in an override are added below the addressed object.
    EXPECT_NE(level->FindChild("right/saw/Blade/Hum/Spark"), nullptr);
    // Checked after the level has been built, when a write through to the shared template would
    // show.
    const GameObject* saw = Resources::Load("Props/Saw");
    EXPECT_FLOAT_EQ(saw->FindChild("Blade")->GetComponent<Probe>()->speed, 1) << "the template is untouched";
    EXPECT_FLOAT_EQ(saw->FindChild("Blade/Hum")->GetComponents<Probe>()[1]->speed, 0.7f);
    EXPECT_EQ(saw->FindChild("Blade/Hum")->GetComponents<Probe>().size(), 2u);
}

TEST(Templates, OverridesOfWhatIsNotThereFailWithFilePathAndField) {
    AssetFolder assets;
    assets.Write("Props/Saw.json", R"({ "name": "Saw", "children": [ { "name": "Blade", "components": [ { "type": "Probe" } ] } ] })");
    struct Case {
        const char* overrides;
        const char* expect;
    };
    // In order: a path that leads nowhere, a misspelt field, an index past the single Probe (1 is
    // the second), a type the object does not carry, and a key that objects do not have.
    const Case cases[] = {
        {R"({ "Blade/Nothing": { "active": false } })", "no object 'Blade/Nothing'"},
        {R"({ "Blade": { "components": [ { "type": "Probe", "sped": 2 } ] } })", "no field 'sped'"},
        {R"({ "Blade": { "components": [ { "type": "Probe", "index": 1, "speed": 2 } ] } })", "no component Probe number 1"},
        {R"({ "Blade": { "components": [ { "type": "Ground", "speed": 2 } ] } })", "no component Ground"},
        {R"({ "Blade": { "colour": "red" } })", "unknown key \"colour\""},
    };
    for (const auto& c : cases) {
        // Wraps the overrides in a level that places the saw, so the error can be required to name
        // the file, the placed object and the fault.
        const std::string text = std::string(R"({ "name": "L", "children": [ { "template": "Props/Saw", "name": "saw", "overrides": )") +
                                 c.overrides + " } ] }";
        // The text is passed directly. The path serves to label errors, and no such file is
        // written.
        const TemplateResult r = TemplateLoader::LoadText(text, "Levels/Bad.json");
        EXPECT_EQ(r.root, nullptr) << c.overrides;
        EXPECT_NE(r.error.find("Levels/Bad.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("saw"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
    // Overrides need a template to apply to, so on a plain object the key itself is the error.
    const TemplateResult misplaced = TemplateLoader::LoadText(R"({ "overrides": { } })", "Levels/Bad.json");
    EXPECT_NE(misplaced.error.find("template instance"), std::string::npos) << misplaced.error;
}

TEST(Templates, MalformedFilesNameTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // Each text has one fault, from broken syntax through wrong value types to names that do not
    // resolve. The expected part of the message tells them apart, so a case cannot pass because of
    // some other failure.
    const Case cases[] = {
        {"{ \"name\": \"x\", ", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({ "components": [ { "type": "NoSuchThing" } ] })", "unknown component type 'NoSuchThing'"},
        {R"({ "components": [ { "type": "Probe", "speed": "fast" } ] })", "field 'speed': expected a number"},
        {R"({ "components": [ { "type": "Probe", "counter": 1.5 } ] })", "expected a whole number"},
        {R"({ "components": [ { "type": "Probe", "target": "@Missing" } ] })", "no object at '@Missing'"},
        {R"({ "position": [1] })", "expected an array of 2 to 3 numbers"},
        {R"({ "children": [ 5 ] })", "must be a JSON object"},
        {R"({ "template": "Props/Nowhere" })", "template 'Props/Nowhere' cannot be loaded"},
        {R"({ "components": [ { "type": "Probe", "tint": "red" } ] })", "expected a colour"},
        {R"({ "layer": "NoLayer" })", "unknown layer"},
    };
    for (const auto& c : cases) {
        LogCapture quiet;
        const TemplateResult r = TemplateLoader::LoadText(c.text, "Bad/File.json");
        // A fault anywhere gives no tree at all, not a partly built one.
        EXPECT_EQ(r.root, nullptr) << c.text;
        EXPECT_NE(r.error.find("Bad/File.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

TEST(Templates, ATemplateThatIncludesItselfFails) {
    AssetFolder assets;
    // The two files place each other. Loading A needs B, which needs A again, so the loader has to
    // notice the cycle or it would recurse without end.
    assets.Write("Loop/A.json", R"({ "children": [ { "template": "Loop/B" } ] })");
    assets.Write("Loop/B.json", R"({ "children": [ { "template": "Loop/A" } ] })");
    LogCapture log;
    EXPECT_EQ(Resources::Load("Loop/A"), nullptr);
    EXPECT_TRUE(log.Contains("includes itself"));
}

TEST(Templates, LoadAllInFileNameOrder) {
    AssetFolder assets;
    // Written in the order b, a, c, so a result in order of creation would fail. Each object is
    // named after its file to make the order readable.
    for (const char* n : {"b", "a", "c"}) assets.Write(std::string("Poses/NoVehicle/") + n + ".json", "{ \"name\": \"" + std::string(n) + "\" }");
    // A file that is not JSON in the same folder must be passed over.
    assets.Write("Poses/NoVehicle/readme.txt", "not a template");
    std::vector<std::string> names;
    for (GameObject* go : Resources::LoadAll("Poses/NoVehicle/")) names.push_back(go->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Scenes, SwitchAtTheEndOfTheFrameKeepsProcessWideObjects) {
    AssetFolder assets;
    // The index lists the scenes by number, so 0 is "One".
    assets.Write("Scenes/index.json", R"(["One", "Two"])");
    // Scene references start at the top-level objects. "@B/child" points into an object listed
    // after the one that refers to it.
    assets.Write("Scenes/One.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "label": "a", "target": "@B/child" } ] },
                                                      { "name": "B", "children": [ { "name": "child" } ] } ] })");
    assets.Write("Scenes/Two.json", R"({ "objects": [ { "name": "C", "components": [ { "type": "Probe", "label": "c" } ] } ] })");
    // Cleared before the scene loads, because loading already produces journal entries.
    Journal().clear();
    Engine engine;
    // LoadSceneNow switches before it returns and reports success, unlike SceneManager::LoadScene
    // further down.
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    Probe* a = GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_EQ(a->target.Get(), GameObject::Find("B/child"));

    // Created while One is active, so without the next call but one it would go away with that
    // scene.
    GameObject* keeper = GameObject::Create("Music");
    keeper->AddComponent<Probe>("keeper");
    DontDestroyOnLoad(*keeper);
    // The raw pointer a dangles after the switch. This reference can still be asked whether its
    // object exists.
    Ref<GameObject> oldA(GameObject::Find("A"));

    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One") << "switches at the end of the frame";
    engine.Tick(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_FALSE(oldA);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_EQ(GameObject::Find("Music"), keeper);
    const auto k = EntriesOf("keeper");
    EXPECT_EQ(std::count(k.begin(), k.end(), "OnDestroy"), 0);
    // The journal outlives the component, so its last hook can be read after the object is gone.
    EXPECT_EQ(EntriesOf("a").back(), "OnDestroy");

    LogCapture log;
    EXPECT_FALSE(engine.LoadSceneNow("Missing"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two") << "a missing scene leaves the current one";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    // Loads by position in the index. This request too is carried out at the end of the next tick.
    SceneManager::LoadScene(0);
    engine.Tick(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
}

}  // namespace rt::test
