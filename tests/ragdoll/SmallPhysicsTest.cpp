// The anti-tunnelling guard, the centre-of-mass marker and the constant spin.
#include "DollFixture.h"

#include "audio/TimeScaleDependedAudio.h"
#include "platform/audio/AudioSource.h"
#include "ragdoll/AngularVelocity.h"
#include "ragdoll/CenterOfMassSetter.h"
#include "ragdoll/DontGoThroughThings.h"

namespace rt::test {
namespace {

// A small ball shot at a thin wall fast enough to cross it between two steps; where it ends up.
float AfterWall(bool guarded) {
    Engine engine;
    engine.NewEmptyScene("Wall");
    GameObject* wall = GameObject::Create("wall");
    wall->GetTransform().SetPosition({2, 0, 0});
    wall->AddComponent<BoxCollider>().SetSize({0.05f, 4, 4});
    GameObject* ball = GameObject::Create("ball");
    auto& rb = ball->AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    ball->AddComponent<SphereCollider>().SetRadius(0.1f);
    if (guarded) ball->AddComponent<DontGoThroughThings>();
    engine.RunFrames(1, Time::kFixedDeltaTime);
    rb.SetVelocity({150, 0, 0});  // 3 units a step
    engine.RunFrames(10, Time::kFixedDeltaTime);
    return rb.Position().x;
}

TEST(SmallPhysics, TheGuardStopsAFastBodyInFrontOfAThinWall) {
    // The guard sees the crossing at the next step and puts the ball back against the wall, which
    // then stops it.
    EXPECT_GT(AfterWall(false), 20) << "without it the ball passes through";
    EXPECT_LT(AfterWall(true), 2.0f);
}

TEST_F(DollTest, AMarkerMovesTheCentreOfMassAndASpinnerTurnsAtItsRate) {
    // Built as content is: the marker referenced from the template.
    TemplateResult t = TemplateLoader::LoadText(R"({ "name": "board", "components": [
        { "type": "Rigidbody", "useGravity": false }, { "type": "BoxCollider", "size": [2, 0.5, 1] },
        { "type": "CenterOfMassSetter", "_center": "@marker" },
        { "type": "AngularVelocity", "_velocity": -2 } ],
      "children": [ { "name": "marker", "position": [0.5, -0.25, 0] },
                    { "name": "hum", "components": [ { "type": "AudioSource", "playOnAwake": false },
                                                     { "type": "TimeScaleDependedAudio" } ] } ] })",
                                                "board");
    ASSERT_TRUE(t.root) << t.error;
    GameObject* copy = Instantiate(*t.root);
    Rigidbody* body = copy->GetComponent<Rigidbody>();
    EXPECT_NEAR(body->CenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body->CenterOfMass().y, -0.25f, 1e-5f);
    Steps(3);
    EXPECT_NEAR(body->AngularVelocity().z, -2, 0.01f);
    auto* hum = copy->FindChild("hum")->GetComponent<TimeScaleDependedAudio>();
    EXPECT_FLOAT_EQ(hum->Pitch, 0.5f) << "|velocity| x 0.25";
    copy->GetComponent<AngularVelocity>()->SetVelocity(4);
    Steps(2);
    EXPECT_NEAR(body->AngularVelocity().z, 4, 0.01f);
    EXPECT_FLOAT_EQ(hum->Audio()->Pitch(), 1.0f);
}

}  // namespace
}  // namespace rt::test
