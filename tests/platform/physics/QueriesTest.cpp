#include <algorithm>

#include "PhysicsFixture.h"

namespace rt::test {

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
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), V{"near"}) << "touching counts";
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)), (V{"body", "far", "near"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3, 1u << props)), V{"far"});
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
    EXPECT_NEAR(hit.point.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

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
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "zone");
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {1, 0, 0}, hit, 100, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore));
}

TEST_F(PhysicsQueries, RaycastAllReturnsEveryHitNearestFirst) {
    const auto hits = Physics::RaycastAll({-2, 0, 0}, {1, 0, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "near");
    EXPECT_EQ(hits[1].collider->Name(), "far");
    EXPECT_EQ(hits[2].collider->Name(), "zone");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(Physics::RaycastAll({-2, 0, 0}, {1, 0, 0}, 10, 1u << doll).size(), 1u);
}

TEST_F(PhysicsQueries, CompoundChildrenAreHitOneByOne) {
    GameObject* root = Make("root", {0, -5, 0});
    root->AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject* a = Make("partA", {-1, -5, 0}, root);
    a->AddComponent<BoxCollider>();
    GameObject* b = Make("partB", {1, -5, 0}, root);
    b->AddComponent<BoxCollider>();
    b->SetLayer(props);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->Name(), "partB");
    EXPECT_EQ(hit.rigidbody, &Body(root));
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, -1, 0}, hit, 100, ~(1u << props))) << "layer of the child collider";
    EXPECT_EQ(Names(Physics::OverlapSphere({-1, -5, 0}, 0.1f)), std::vector<std::string>{"partA"});
}

}  // namespace rt::test
