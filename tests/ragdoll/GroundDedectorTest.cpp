// The grounded search over joints and touching detectors, and the dust a hard landing throws.
#include "DollFixture.h"

#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"

namespace rt::test {
namespace {

class GroundSearch : public DollTest {
protected:
    GameObject* Detector(const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition({x, 5, 0});
        go->AddComponent<Rigidbody>().SetUseGravity(false);
        go->AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 1});
        return go;
    }
    static Joint& JoinTo(GameObject* child, GameObject* parent) {
        auto& j = child->AddComponent<FixedJoint>();
        j.SetConnectedBody(parent->GetComponent<Rigidbody>());
        return j;
    }
    static void Touch(GameObject* who, GameObject* what) {
        Collision c;
        c.collider = what->GetComponent<Collider>();
        c.rigidbody = what->GetComponent<Rigidbody>();
        c.gameObject = what;
        who->GetComponent<GroundDedector>()->OnCollisionEnter(c);
    }
    static void Leave(GameObject* who, GameObject* what) {
        Collision c;
        c.collider = what->GetComponent<Collider>();
        c.gameObject = what;
        who->GetComponent<GroundDedector>()->OnCollisionExit(c);
    }
    static bool Grounded(GameObject* go) { return go->GetComponent<GroundDedector>()->CheckForGrounded(); }
};

TEST_F(GroundSearch, CrossesIntactJointsAndTouchingDetectorsOnly) {
    // a - b - c joined in a row (joints made before the detectors wake), d lies on c; only a
    // touches the ground.
    GameObject* ground = GroundBox({0, 0}, {10, 1});
    GameObject* a = Detector("a", 0);
    GameObject* b = Detector("b", 1);
    GameObject* c = Detector("c", 2);
    GameObject* d = Detector("d", 3);
    JoinTo(b, a);
    Joint& bc = JoinTo(c, b);
    for (GameObject* go : {a, b, c, d}) go->AddComponent<GroundDedector>();
    Touch(a, ground);
    Touch(d, c);
    for (GameObject* go : {a, b, c, d}) EXPECT_TRUE(Grounded(go)) << go->Name();

    // A second contact while on the ground changes nothing; leaving the ground does.
    Touch(a, d);
    EXPECT_TRUE(Grounded(a));
    Leave(a, ground);
    for (GameObject* go : {a, b, c, d}) EXPECT_FALSE(Grounded(go)) << go->Name();
    Touch(a, ground);

    Destroy(&bc);
    EXPECT_TRUE(Grounded(b));
    EXPECT_FALSE(Grounded(c)) << "the broken joint is not crossed";
    EXPECT_FALSE(Grounded(d));
    // d touching c and c touching d: a loop the search must leave.
    Touch(c, d);
    EXPECT_FALSE(Grounded(c));
    Steps(1);
    EXPECT_FALSE(Grounded(d));
}

TEST_F(DollTest, ALandedDollIsGroundedThroughItsJoints) {
    GroundBox({0, -0.5f}, {40, 1});
    Doll* doll = MakeDoll({0, 0.3f});
    doll->ArrowEnd()->GetGameObject().SetActive(false);
    doll->StartSimulate(0);
    EXPECT_FALSE(doll->GetPart(Doll::Spine1)->CheckForGrounded());
    for (int i = 0; i < 60 && !doll->IsGrounded(); ++i) Steps(1);
    EXPECT_TRUE(doll->IsGrounded());
    EXPECT_FALSE(doll->GetPart(Doll::Spine1)->TouchGround()) << "only the feet touch it";
}

class Dust : public DollTest {
protected:
    void SetUp() override {
        DollTest::SetUp();
        Instantiate(*Resources::Load("Effects/Particles"));
        MakeController();
    }
    // A body of mass 2 arriving with the given speeds, reported to the ground.
    int Land(Ground& ground, float relative, float own) {
        GameObject* box = GameObject::Create("box");
        box->GetTransform().SetPosition({0, 3, 0});
        auto& rb = box->AddComponent<Rigidbody>();
        rb.SetMass(2);
        rb.SetUseGravity(false);
        box->AddComponent<BoxCollider>();
        rb.SetVelocity({0, -own, 0});
        Collision c;
        c.rigidbody = &rb;
        c.gameObject = box;
        c.collider = box->GetComponent<Collider>();
        c.relativeVelocity = {0, relative, 0};
        c.contacts = {ContactPoint{{1, 0.5f, 0}}, ContactPoint{{2, 0.5f, 0}}, ContactPoint{{3, 0.5f, 0}}, ContactPoint{{4, 0.5f, 0}}};
        ParticleSystem* dust = ParticlesManager::Get("dust")->Particle();
        dust->Clear();
        ground.OnCollisionEnter(c);
        return dust->ParticleCount();
    }
};

TEST_F(Dust, HardLandingsThrowDustAtUpToThreePoints) {
    Ground& ground = *GroundBox({0, 0}, {10, 1})->GetComponent<Ground>();
    Steps(1);
    const int perPoint = ParticlesManager::Get("Dust")->EmissionCount();
    EXPECT_EQ(Land(ground, 12.9f, 13), 0) << "25.9 is cut to 25, under 26";
    // 26 x (2 x 0.75 + 1) / 200 = 0.325 of the effect, at the first three contact points.
    EXPECT_EQ(Land(ground, 13, 13), 3 * Mathf::RoundToInt(0.325f * static_cast<float>(perPoint)));
    ASSERT_FALSE(replay->events.empty());
    EXPECT_EQ(replay->events.back().method, "ShowDust");
    EXPECT_EQ(replay->events.back().parameter, "0.325_1;0.5;0_2;0.5;0_3;0.5;0");

    // The replay throws the same dust again.
    ParticleSystem* dust = ParticlesManager::Get("dust")->Particle();
    dust->Clear();
    ground.ShowDust("0.325_1;0.5;0_2;0.5;0");
    EXPECT_EQ(dust->ParticleCount(), 2 * Mathf::RoundToInt(0.325f * static_cast<float>(perPoint)));
}

}  // namespace
}  // namespace rt::test
