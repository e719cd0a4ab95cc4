/*
 * Exercises the object tree through small scenes built in code: path lookup, world transforms,
 * component searches, deep copies, deferred destruction, named messages and named float
 * properties, plus the event type. The fixture supplies an engine with an empty scene, and Probe
 * components stand in as the payload whose fields, references and handlers are checked. Changes to
 * objects are visible at once, except destruction, which needs an engine tick before references
 * read null.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace rt::test {

class ObjectTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is one static list shared by the whole test process, so entries left by an
        // earlier test have to go before the scene is set up.
        Journal().clear();
        engine.NewEmptyScene("Test");
    }
    Engine engine;
};

TEST_F(ObjectTree, FindsObjectsByPathAndBuildsPaths) {
    GameObject* root = GameObject::Create("Level");
    // Passing a parent puts the new object below it; without one the object becomes a root of the
    // current scene.
    GameObject* a = GameObject::Create("Props", root);
    GameObject* b = GameObject::Create("prop0", a);
    EXPECT_EQ(GameObject::Find("Level/Props/prop0"), b);
    EXPECT_EQ(root->FindChild("Props/prop0"), b);
    EXPECT_EQ(root->FindChild("Props/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
    EXPECT_EQ(b->PathFrom(root), "Props/prop0");
    // With a null ancestor the path runs from the root and includes the root's own name, whereas
    // PathFrom(root) leaves that name out.
    EXPECT_EQ(b->PathFrom(nullptr), "Level/Props/prop0");
    // Only the middle object is switched off. The leaf below it is still active itself, yet Find
    // from the scene skips it because an ancestor is inactive.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Level/Props/prop0"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(root->FindChild("Props/prop0"), b) << "child lookup sees inactive ones";
}

TEST_F(ObjectTree, WorldTransformsFollowParents) {
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by
    // 90 degrees to (0,2,0) and shifts to (10,2,0).
    const Vector3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->GetTransform().Rotation().ZAngle(), 90, 1e-3);

    // A tree deeper than any level would build still gives the right world place.
    GameObject* deep = child;
    for (int i = 0; i < 100; ++i) {
        deep = GameObject::Create("d", deep);
        deep->GetTransform().SetLocalPosition({0, 0.5f, 0});
    }
    // Each of the 100 steps is 0.5 along local y, doubled by the inherited scale to 1 world unit.
    // The 90 degree turn maps local y to world -x, so x ends at 10 - 100 = -90.
    EXPECT_NEAR(deep->GetTransform().Position().x, 10 - 100, 1e-2) << "each step moves up the child's rotated frame";

    // Sets a world position, so the local one must be worked out through the parent's offset, turn
    // and scale.
    child->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-4);
    // Reparenting keeps the world pose.
    child->SetParent(nullptr);
    // Without a parent, local and world values coincide, so the child takes over what it used to
    // inherit: 90 degrees of rotation and a scale of 2.
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->GetTransform().LocalRotation().ZAngle(), 90, 1e-3);
    EXPECT_NEAR(child->GetTransform().LocalScale().x, 2, 1e-4);
}

TEST_F(ObjectTree, ComponentsInChildrenWithAndWithoutInactive) {
    GameObject* root = GameObject::Create("R");
    root->AddComponent<Probe>().label = "r";
    GameObject* on = GameObject::Create("on", root);
    on->AddComponent<Probe>().label = "on";
    GameObject* off = GameObject::Create("off", root);
    off->AddComponent<Probe>().label = "off";
    // This object stays active itself. It drops out of the default search because its parent is
    // switched off below.
    GameObject::Create("deep", off)->AddComponent<Probe>().label = "deep";
    off->SetActive(false);

    auto labels = [](const std::vector<Probe*>& v) {
        std::vector<std::string> out;
        for (auto* p : v) out.push_back(p->label);
        return out;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"r", "on"}));
    // Passing true includes inactive branches. The order is parent before children, and siblings
    // in the order they were created.
    EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"r", "on", "off", "deep"}));
    // The upward search starts at the object itself, and the object being inactive does not hide
    // its component.
    EXPECT_EQ(off->GetComponentInParent<Probe>()->label, "off");
}

TEST_F(ObjectTree, InstantiateCopiesDeepAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    // A detached object lives outside the scene and is owned by the returned smart pointer, so its
    // components do not wake while they serve as a template.
    auto tmpl = GameObject::CreateDetached("Saw");
    GameObject& blade = *GameObject::Create("Blade", tmpl.get());
    Probe& rootProbe = tmpl->AddComponent<Probe>();
    Probe& bladeProbe = blade.AddComponent<Probe>();
    rootProbe.label = "root";
    rootProbe.speed = 7;
    rootProbe.tint = {1, 0, 0, 1};
    rootProbe.target = &blade;
    rootProbe.partner = &bladeProbe;
    // Mixes an outside and an inside reference in one list, so that remapping has to be decided
    // per element and not per field.
    rootProbe.targets = {Ref<GameObject>(outside), Ref<GameObject>(&blade)};
    bladeProbe.target = outside;
    blade.SetActive(false);

    GameObject* copy = Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Saw(Clone)");
    GameObject* copyBlade = copy->FindChild("Blade");
    ASSERT_NE(copyBlade, nullptr);
    EXPECT_FALSE(copyBlade->ActiveSelf());
    Probe* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "root");
    EXPECT_EQ(cp->speed, 7);
    EXPECT_EQ(cp->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(cp->target.Get(), copyBlade) << "inside reference points at the copy";
    EXPECT_EQ(cp->partner.Get(), copyBlade->GetComponent<Probe>());
    ASSERT_EQ(cp->targets.size(), 2u);
    EXPECT_EQ(cp->targets[0].Get(), outside) << "outside reference stays";
    EXPECT_EQ(cp->targets[1].Get(), copyBlade);
    // The child's reference to the outside object is kept too, so the rule holds below the root of
    // the copy.
    EXPECT_EQ(copyBlade->GetComponent<Probe>()->target.Get(), outside);
    // The template itself is untouched and never woke up.
    EXPECT_EQ(rootProbe.target.Get(), &blade);
    EXPECT_FALSE(rootProbe.HasAwoken());
    EXPECT_TRUE(cp->HasAwoken());
}

TEST_F(ObjectTree, ReferencesReadNullAfterTheDestroyTakesEffect) {
    GameObject* a = GameObject::Create("A");
    Probe& p = a->AddComponent<Probe>();
    Ref<GameObject> ref(a);
    Ref<Probe> pref(&p);
    Destroy(a);
    EXPECT_TRUE(a->IsDestroyPending());
    EXPECT_TRUE(ref) << "the object lasts until the end of the frame";
    // Lookup by name leaves out an object as soon as its destruction is pending, although
    // references to it still hold.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // The end of this tick carries out the destruction. From here the raw pointer and the
    // component reference dangle, so only the Ref values may be used.
    engine.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
}

TEST_F(ObjectTree, MessagesReachNamedHandlers) {
    GameObject* a = GameObject::Create("A");
    Probe& p = a->AddComponent<Probe>();
    EXPECT_TRUE(a->SendMessage("Bump"));
    EXPECT_TRUE(a->SendMessage("SetSpeed", 2.5f));
    // The handler takes a float, so the text "4" is converted on the way. It runs after the 2.5
    // message, hence the final speed of 4.
    EXPECT_TRUE(a->SendMessage("SetSpeed", std::string("4")));
    EXPECT_TRUE(a->SendMessage("Rename", std::string("x")));
    // An unknown handler name is reported by the return value.
    EXPECT_FALSE(a->SendMessage("Missing"));
    EXPECT_EQ(p.counter, 1);
    EXPECT_EQ(p.speed, 4);
    EXPECT_EQ(p.label, "x");
}

TEST_F(ObjectTree, NamedFloatPropertiesReadAndWrite) {
    GameObject* a = GameObject::Create("A");
    Probe& p = a->AddComponent<Probe>();
    struct Case {
        Component* c;
        const char* name;
        float value;
    };
    // Covers a float, an integer, a colour channel and a vector axis, then the same kind of path
    // on a transform. The value for the integer is whole, so it reads back exactly.
    const Case cases[] = {{&p, "speed", 3}, {&p, "counter", 5}, {&p, "tint.g", 0.25f}, {&p, "offset.z", -2},
                          {&a->GetTransform(), "localPosition.x", 1.5f}, {&a->GetTransform(), "localScale.y", 3}};
    for (const auto& c : cases) {
        FloatProperty prop = FindFloatProperty(*c.c, c.name);
        ASSERT_TRUE(prop) << c.name;
        prop.set(c.value);
        EXPECT_FLOAT_EQ(prop.get(), c.value) << c.name;
    }
    EXPECT_EQ(p.counter, 5);
    EXPECT_FLOAT_EQ(p.tint.g, 0.25f);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 1.5f);
    // These must give an empty property: a string field, a channel the colour does not have, and
    // an unknown field.
    EXPECT_FALSE(FindFloatProperty(p, "label"));
    EXPECT_FALSE(FindFloatProperty(p, "tint.q"));
    EXPECT_FALSE(FindFloatProperty(p, "nothing"));
}

TEST(Events, AddRemoveAndRemovalDuringInvoke) {
    struct Listener {
        int hits = 0;
        void On(int v) { hits += v; }
    } a, b;
    Event<int> e;
    e.Add(&a, &Listener::On);
    // A lambda cannot be compared with another, so it is removed through the returned handle. A
    // member function is removed by naming the same object and method again.
    const EventHandle hb = e.Add([&](int v) { b.hits += v; });
    e.Invoke(2);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(b.hits, 2);
    e.Remove(&a, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(b.hits, 3);
    // A handler that removes a later one: the later one is not called.
    Event<> f;
    int later = 0;
    EventHandle hl;
    // hl is captured by reference because it receives its value only after this handler has been
    // added.
    f.Add([&] { f.Remove(hl); });
    hl = f.Add([&] { ++later; });
    f.Invoke();
    EXPECT_EQ(later, 0);
    e.Remove(hb);
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace rt::test
