/*
 * Loads objects from JSON text and checks that components, links between children and shared
 * physics materials arrive as written, both on the template and on its copies. The first test also
 * simulates two copies, so a value that was stored but had no effect would show in the resting
 * angle. The second points the process at a temporary asset folder for the duration of one load
 * and puts the old root back before asserting on the result.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "PhysicsFixture.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/TemplateLoader.h"

namespace rt::test {

using PhysicsTemplates = PhysicsTest;

// A swinging sign: a post, and a board on a sprung hinge that the template links to the post.
constexpr const char* kSign = R"({
  "name": "Sign",
  "children": [
    { "name": "post", "position": [0, 2, 0], "layer": "Props",
      "components": [ { "type": "Rigidbody", "isKinematic": true },
                      { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] } ] },
    { "name": "board", "position": [0, 1.5, 0],
      "components": [
        { "type": "Rigidbody", "mass": 2, "angularDrag": 0.5, "interpolation": 1 },
        { "type": "BoxCollider", "size": [0.1, 1, 0.1], "physicMaterial": { "bounciness": 0.3 } },
        { "type": "HingeJoint", "connectedBody": "@post", "anchor": [0, 0.5, 0], "breakForce": 500,
          "useSpring": true, "spring": { "spring": 40, "damper": 4, "targetPosition": 30 },
          "useLimits": true, "limits": { "min": -60, "max": 60 } } ] },
    { "name": "hook", "position": [0.3, 1.2, 0],
      "components": [ { "type": "SphereCollider", "radius": 0.1, "isTrigger": true } ] }
  ]
})";

TEST_F(PhysicsTemplates, FieldsComeFromTemplatesAndCopies) {
    TemplateResult t = TemplateLoader::LoadText(kSign, "Props/Sign.json");
    ASSERT_TRUE(t.root) << t.error;
    GameObject* a = Instantiate(*t.root);
    // Set 5 apart in x; with equal settings both boards must come to rest 5 apart as well, which
    // the last check relies on.
    GameObject* b = Instantiate(*t.root, Vector3(5, 0, 0), Quaternion::Identity());
    for (GameObject* sign : {a, b}) {
        auto* hinge = sign->FindChild("board")->GetComponent<HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->ConnectedBody(), sign->FindChild("post")->GetComponent<Rigidbody>()) << "linked inside its copy";
        EXPECT_EQ(hinge->Spring().targetPosition, 30);
        EXPECT_EQ(hinge->BreakForce(), 500);
        auto* rb = sign->FindChild("board")->GetComponent<Rigidbody>();
        EXPECT_EQ(rb->Mass(), 2);
        EXPECT_EQ(rb->Interpolation(), RigidbodyInterpolation::Interpolate);
        // The material is written inline in the template here, while the other test refers to an
        // asset by path.
        EXPECT_EQ(sign->FindChild("board")->GetComponent<Collider>()->Material().bounciness, 0.3f);
        EXPECT_TRUE(sign->FindChild("hook")->GetComponent<Collider>()->IsTrigger());
        EXPECT_EQ(sign->FindChild("post")->Layer(), Layers::NameToLayer("Props"));
    }
    Steps(300);
    // The weight 2 x 9.81 acts on a lever of 0.5 x sin 30 = 0.25, giving about 4.9. Over a spring
    // of 40 that is 0.12 rad or 7 degrees, so about 23 is expected. The board really hangs a
    // little higher, because the lever shortens as the angle shrinks; the tolerance of 2 covers
    // that.
    for (GameObject* sign : {a, b}) {
        auto* hinge = sign->FindChild("board")->GetComponent<HingeJoint>();
        // The spring against the board's own weight: near its target, pulled down a little.
        EXPECT_NEAR(hinge->Angle(), 30 - 2 * 9.81f * 0.5f * 0.5f / 40 * kRad2Deg, 2.0f);
    }
    EXPECT_NEAR(b->FindChild("board")->GetTransform().Position().x - a->FindChild("board")->GetTransform().Position().x, 5, 1e-3f);
}

TEST_F(PhysicsTemplates, SharedMaterialAssets) {
    // The layer names and physics settings are read before the asset root moves.
    ASSERT_GE(Layers::NameToLayer("Props"), 0);
    (void)Physics::Gravity();
    const std::string old = AssetRoot();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("rt_physics_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "PhysicMaterials");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(dir / "PhysicMaterials" / "Ice.json") << R"({ "dynamicFriction": 0, "staticFriction": 0.05 })";
    SetAssetRoot(dir.string());
    TemplateResult t = TemplateLoader::LoadText(
        R"({ "name": "Slab", "components": [ { "type": "BoxCollider", "material": "PhysicMaterials/Ice" } ] })", "Slab.json");
    // Restored before the first check on the result: a failing ASSERT returns from the test at
    // once and would leave later tests with a root that no longer exists.
    SetAssetRoot(old);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(t.root) << t.error;
    auto* c = t.root->GetComponent<Collider>();
    ASSERT_NE(c->SharedMaterial(), nullptr);
    EXPECT_EQ(c->Material().dynamicFriction, 0);
    EXPECT_EQ(c->Material().staticFriction, 0.05f);
    EXPECT_EQ(c->Material().bounciness, 0) << "unset values keep their defaults";
    // The folder is already deleted, so the copy has to take the material from memory. Comparing
    // pointers shows that both colliders use the same object and not two equal ones.
    GameObject* copy = Instantiate(*t.root);
    EXPECT_EQ(copy->GetComponent<Collider>()->SharedMaterial(), c->SharedMaterial()) << "shared, not copied";
}

}  // namespace rt::test
