/*
 * Checks how scenery shifts and scales with the main camera, and how a generator spreads copies of
 * a template element over an area. The movement tests place elements, run a frame so that they
 * take their starting state, then change the camera and compare positions. The generator tests set
 * the component's fields through reflection before activating it, then inspect the children it
 * made. The fixture points the static data folder, preferences and app state at a temporary
 * folder, which has to happen before user data is loaded, and undoes this afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "camera/Parallax.h"
#include "camera/ParallaxBackGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt {
namespace {

class ParallaxBack : public ::testing::Test {
protected:
    ParallaxBack() {
        // The generator reads the player's colours: a scratch store, not the player's.
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-parallax-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs the string's
        // own writable buffer.
        folder = ::mkdtemp(pattern.data());
        DataFolder::Override(folder);
        Prefs::Open(folder + "/prefs.sqlite");
        UserData::Load();
        App::ResetForTests();
        engine.NewEmptyScene("Parallax");
        GameObject* go = GameObject::Create("Main Camera");
        // The tag marks this camera as the main one; the elements are never handed a camera by the
        // tests.
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({2, 1, -10});
        cam = &go->AddComponent<Camera>();
        cam->SetOrthographicSize(5);
    }
    Parallax& Element(float strength, Vector3 at) {
        GameObject* go = GameObject::Create("Element");
        go->GetTransform().SetPosition(at);
        Parallax& p = go->AddComponent<Parallax>();
        p.SetStrength(strength);
        return p;
    }
    // The preferences are closed before their folder is deleted. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~ParallaxBack() override {
        App::ResetForTests();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frame() { engine.RunFrames(1); }
    // Position and size change together before the frame runs, so an element sees one combined
    // change.
    void MoveCamera(Vector3 by, float ortho) {
        cam->GetTransform().SetPosition(cam->GetTransform().Position() + by);
        cam->SetOrthographicSize(ortho);
        Frame();
    }

    std::string folder;
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(ParallaxBack, AtTheStartingSizeAnElementFollowsTheCameraByItsStrength) {
    for (float s : {0.0f, 0.5f, 1.0f, -0.5f}) {
        SCOPED_TRACE(s);
        Parallax& p = Element(s, {10, 3, 0});
        // The element needs a frame at the camera's starting place before the move, as its shift
        // is measured from there.
        Frame();
        MoveCamera({6, -4, 0}, 5);
        // With strength 0.5 the camera's move of (6, -4) shifts the element by (3, -2), from (10,
        // 3) to (13, 1), at depth 5. With -0.5 it goes the other way, to (7, 5) at depth -5.
        const Vector3 at = p.GetTransform().Position();
        EXPECT_NEAR(at.x, 10 + 6 * s, 1e-4);
        EXPECT_NEAR(at.y, 3 - 4 * s, 1e-4);
        EXPECT_NEAR(at.z, 10 * s, 1e-4) << "stronger elements sit deeper";
        // The camera goes back so that the next strength starts from the same place.
        MoveCamera({-6, 4, 0}, 5);
        Destroy(&p.GetGameObject());
    }
}

TEST_F(ParallaxBack, ZoomLeavesStrengthZeroAloneAndCarriesStrengthOneOnScreen) {
    Parallax& still = Element(0, {10, 3, 0});
    Parallax& far = Element(1, {10, 3, 0});
    Frame();
    const Vector3 camStart = cam->GetTransform().Position();
    MoveCamera({4, 2, 0}, 10);
    EXPECT_EQ(still.GetTransform().Position(), (Vector3{10, 3, 0}));
    EXPECT_EQ(still.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    // On screen (relative to the camera, in units of its size) the far element has not moved.
    const Vector3 cam2 = cam->GetTransform().Position();
    // The camera starts at (2, 1) with size 5, so the element is at (8, 2) / 5 = (1.6, 0.4) on
    // screen. At (6, 3) with size 10 the same spot is 16 and 4 units away, which puts the far
    // element at (22, 7).
    const Vector3 before = (Vector3{10, 3, 0} - camStart) * (1.0f / 5);
    const Vector3 after = (far.GetTransform().Position() - cam2) * (1.0f / 10);
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_NEAR(far.GetTransform().LocalScale().x, 2, 1e-4) << "grows with the zoom";
}

TEST_F(ParallaxBack, TheStrengthIsClampedToPlusMinusOne) {
    Parallax& p = Element(3, {});
    EXPECT_FLOAT_EQ(p.Strength(), 1);
    p.SetStrength(-7);
    EXPECT_FLOAT_EQ(p.Strength(), -1);
}

// Spreads copies of a template element with every strength fixed to one value.
struct Spread {
    std::vector<Parallax*> elements;
};

// Both objects are built inactive, so the generator does not run until its fields are filled in.
// The template stays outside the backdrop and is therefore not among the children collected at the
// end.
Spread Generate(float strength, int count) {
    GameObject* tmpl = GameObject::Create("Element");
    tmpl->SetActive(false);
    tmpl->AddComponent<SpriteRenderer>();
    tmpl->AddComponent<Parallax>();
    GameObject* go = GameObject::Create("Backdrop");
    go->SetActive(false);
    auto& gen = go->AddComponent<ParallaxBackGenerator>();
    // The visitor reaches the generator's fields by name. The pointer carries no type, so each
    // cast must match the field's declared type, and other names are passed over.
    struct V : FieldVisitor {
        GameObject* tmpl;
        float s;
        int count;
        void Visit(const char* name, FieldRef f) override {
            const std::string n = name;
            // The pointer is cast to RefBase first and only then to the concrete reference,
            // because a void pointer must be turned back into the type it was made from.
            if (n == "_elementTemplate") *static_cast<Ref<Parallax>*>(static_cast<RefBase*>(f.ptr)) = tmpl->GetComponent<Parallax>();
            // Equal bounds leave the strength range a single value, so each copy gets exactly the
            // one under test.
            if (n == "_min" || n == "_max") *static_cast<float*>(f.ptr) = s;
            if (n == "_count") *static_cast<int*>(f.ptr) = count;
            if (n == "_zone") *static_cast<Vector2*>(f.ptr) = {100, 20};
        }
    } v;
    v.tmpl = tmpl;
    v.s = strength;
    v.count = count;
    gen.Fields(v);
    go->SetActive(true);
    Spread out;
    for (Parallax* p : go->GetComponentsInChildren<Parallax>()) out.elements.push_back(p);
    return out;
}

TEST_F(ParallaxBack, TheGeneratorPacksFarElementsSmallAndTintsThemByDepth) {
    Random::InitState(11);
    const Color backdrop = App::BackGroundColors()[0];
    struct Case {
        float strength, zoneScale, scale, tint;
    };
    // Strength 1 packs its copies into a fifth of the 100 by 20 zone, at scale 0.1 and in the full
    // backdrop colour. Strength 0 uses the whole zone at scale 4 and half the brightness, and -0.5
    // is expected to look the same as 0.
    for (const Case c : {Case{1, 0.2f, 0.1f, 1}, Case{0, 1, 4, 0.5f}, Case{-0.5f, 1, 4, 0.5f}}) {
        SCOPED_TRACE(c.strength);
        const Spread spread = Generate(c.strength, 40);
        ASSERT_EQ(spread.elements.size(), 40u);
        float maxX = 0;
        for (Parallax* p : spread.elements) {
            const Vector3 local = p->GetTransform().LocalPosition();
            EXPECT_LE(local.x, 100 * c.zoneScale + 1e-3);
            EXPECT_LE(local.y, 20 * c.zoneScale + 1e-3);
            maxX = std::max(maxX, local.x);
            EXPECT_NEAR(p->GetTransform().LocalScale().x, c.scale, 1e-4);
            const Color tint = p->GetComponent<SpriteRenderer>()->GetColor();
            EXPECT_NEAR(tint.r, backdrop.r * c.tint, 1e-4);
            // Halving the brightness must leave the alpha alone, or near elements would turn
            // see-through.
            EXPECT_FLOAT_EQ(tint.a, 1);
        }
        // The upper bounds alone would also pass if the copies sat in one corner, so the furthest
        // must lie beyond 80 percent of the width: past 16 of 20, or 80 of 100.
        EXPECT_GT(maxX, 100 * c.zoneScale * 0.8f) << "spread over the whole area";
    }
}

TEST_F(ParallaxBack, SpreadingScenerySpendsNoneOfTheGamesRandomSequence) {
    // A seeded run must play the same with or without a backdrop behind it.
    Random::InitState(5);
    const float first = Random::Value();
    Random::InitState(5);
    const Spread spread = Generate(0.5f, 30);
    EXPECT_EQ(spread.elements.size(), 30u);
    // The seed was set again before spreading, so the next draw equals the first one only if the
    // generator drew nothing from the shared sequence.
    EXPECT_EQ(Random::Value(), first);
}

}  // namespace
}  // namespace rt
