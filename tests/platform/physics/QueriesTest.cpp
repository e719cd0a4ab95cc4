/*
 * Checks sphere overlaps and raycasts against a small row of colliders along the x axis, with one
 * dynamic box above it. SetUp places everything and each test then asks Physics directly, varying
 * layer mask, trigger handling and ray length. The engine is never stepped here, so the queries
 * have to see new colliders and changed layers at once, without a simulation step in between.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace rt::test {

// Along x, near covers 0.75 to 1.25 on the Doll layer, far covers 2.75 to 3.25 on Props, and the
// trigger zone is centred at 5. The body covers y 1.75 to 2.25, clear of rays along the x axis.
class PhysicsQueries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        doll = Layers::NameToLayer("Doll");
        props = Layers::NameToLayer("Props");
        near = Box("near", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, 0);
        far = Box("far", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, 0);
        body = Box("body", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
        Body(body).SetUseGravity(false);
        near->SetLayer(doll);
        far->SetLayer(props);
        zone = Make("zone", {5, 0, 0});
        zone->AddComponent<SphereCollider>().SetIsTrigger(true);
    }
    // Sorted, so the tests do not depend on the order in which an overlap reports its colliders;
    // expected lists must be alphabetical.
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->Name());
        std::sort(out.begin(), out.end());
        return out;
    }
    int doll = 0, props = 0;
    GameObject *near = nullptr, *far = nullptr, *body = nullptr, *zone = nullptr;
};

TEST_F(PhysicsQueries, OverlapSphereRespectsLayerMasksAndTriggers) {
    using V = std::vector<std::string>;
    // The sphere reaches x = 1 and near begins at 0.75, so a partial overlap is enough. The body
    // begins at y = 1.75 and stays out.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), V{"near"}) << "touching counts";
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)), (V{"body", "far", "near"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3, 1u << props)), V{"far"});
    // Inverting the single bit keeps every layer except Doll, which drops near alone.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3, ~(1u << doll))), (V{"body", "far"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 0, 0}, 0)), V{"near"}) << "a point inside";
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 0}, 0.1f)), V{"zone"});
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Ignore).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, -5, 0}, 1).empty());
}

TEST_F(PhysicsQueries, RaycastHitsTheNearestColliderInTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "near");
    // The box's near face is at 1 - 0.25 = 0.75, which is 2.75 from the start at -2. The normal
    // points back towards the ray's origin.
    EXPECT_NEAR(hit.point.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // Built with mass 0, near has a collider but no Rigidbody to report.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The ray passes straight through near, whose layer is outside the mask.
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {2, 0, 0}, hit, 100, 1u << props)) << "direction need not be unit";
    EXPECT_EQ(hit.collider->Name(), "far");
    EXPECT_FALSE(Physics::Raycast({-2, 0, 0}, {1, 0, 0}, 2.5f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({-2, 0, 0}, {1, 0, 0}, 100, 0));

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &Body(body));
    EXPECT_EQ(hit.transform, &body->GetTransform());

    // Starting inside a collider: that one is not met, the next one is.
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "far");

    // "Ignore Raycast" is out of the default mask.
    far->SetLayer(2);
    // Starting at x = 2 leaves near behind, and far is now on layer 2, so the trigger is the first
    // thing met. Ignoring triggers as well then leaves nothing to hit.
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "zone");
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {1, 0, 0}, hit, 100, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore));
}

TEST_F(PhysicsQueries, RaycastAllReturnsEveryHitNearestFirst) {
    // From -2, a length of 10 reaches x = 8, past the zone's centre at 5. Triggers are included
    // under the default setting.
    const auto hits = Physics::RaycastAll({-2, 0, 0}, {1, 0, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "near");
    EXPECT_EQ(hits[1].collider->Name(), "far");
    EXPECT_EQ(hits[2].collider->Name(), "zone");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(Physics::RaycastAll({-2, 0, 0}, {1, 0, 0}, 10, 1u << doll).size(), 1u);
}

// The parts have no Rigidbody of their own and belong to the root's. A hit must therefore name the
// child collider but report the root's body, and the mask must be tested against the child's
// layer.
TEST_F(PhysicsQueries, CompoundChildrenAreHitOneByOne) {
    GameObject* root = Make("root", {0, -5, 0});
    root->AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject* a = Make("partA", {-1, -5, 0}, root);
    a->AddComponent<BoxCollider>();
    GameObject* b = Make("partB", {1, -5, 0}, root);
    b->AddComponent<BoxCollider>();
    b->SetLayer(props);
    RaycastHit hit;
    // This ray starts inside near, which is skipped for that reason, and goes on down to partB.
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->Name(), "partB");
    EXPECT_EQ(hit.rigidbody, &Body(root));
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, -1, 0}, hit, 100, ~(1u << props))) << "layer of the child collider";
    EXPECT_EQ(Names(Physics::OverlapSphere({-1, -5, 0}, 0.1f)), std::vector<std::string>{"partA"});
}

// Short rays take their own walk of the broadphase: they must meet what a long ray meets.
TEST_F(PhysicsQueries, ShortRaysMeetWhatLongRaysMeet) {
    GameObject* root = Make("root", {0, -5, 0});
    root->AddComponent<Rigidbody>().SetUseGravity(false);
    Make("partA", {-1, -5, 0}, root)->AddComponent<BoxCollider>();
    Make("partB", {1, -5, 0}, root)->AddComponent<SphereCollider>();
    struct Ray { Vector3 from, dir; unsigned mask; QueryTriggers triggers; };
    const Ray rays[] = {
        {{-2, 0, 0}, {1, 0, 0}, Physics::kDefaultRaycastLayers, QueryTriggers::UseGlobal},
        {{-2, 0, 0}, {1, 0, 0}, 1u << props, QueryTriggers::UseGlobal},  // past a box out of the mask
        {{1, 0, 0}, {1, 0, 0}, Physics::kDefaultRaycastLayers, QueryTriggers::UseGlobal},  // starts inside
        {{3.5f, 0, 0}, {1, 0, 0}, Physics::kAllLayers, QueryTriggers::Collide},  // into the trigger
        {{3.5f, 0, 0}, {1, 0, 0}, Physics::kAllLayers, QueryTriggers::Ignore},
        {{0, 3.5f, 0}, {0, -1, 0}, Physics::kAllLayers, QueryTriggers::UseGlobal},  // a body
        {{1, -2, 0}, {0, -1, 0}, Physics::kAllLayers, QueryTriggers::UseGlobal},  // a compound's child
        {{-3, -2, 0}, {1, -1.5f, 0}, Physics::kAllLayers, QueryTriggers::UseGlobal},
    };
    for (const Ray& r : rays) {
        RaycastHit shortHit, longHit;
        const bool s = Physics::Raycast(r.from, r.dir, shortHit, 3.9f, r.mask, r.triggers);
        // The long ray reports its nearest hit, so if that lies beyond 3.9 the short ray must miss
        // too. With the Props mask from x = -2, far is 4.75 away: the long ray hits, but both
        // results count as a miss.
        const bool l = Physics::Raycast(r.from, r.dir, longHit, 100, r.mask, r.triggers) && longHit.distance <= 3.9f;
        ASSERT_EQ(s, l) << r.from.x << "," << r.from.y;
        if (!s) continue;
        EXPECT_EQ(shortHit.collider, longHit.collider) << r.from.x << "," << r.from.y;
        EXPECT_NEAR(Vector3::Distance(shortHit.point, longHit.point), 0, 1e-4f);
        EXPECT_NEAR(shortHit.distance, longHit.distance, 1e-4f);
    }
}

}  // namespace rt::test
