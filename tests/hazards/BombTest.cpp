/*
 * Sets off bombs in a small physics scene and checks the growing blast front, its push on bodies,
 * chain reactions, fuses and the camera shake. Blow(0) starts a blast without delay, and the
 * physics steps then carry the front outward, so tests call Steps before they look at its effect.
 * HazardStats and the Game are shared between bombs: a test that loops over cases makes a new
 * scene and Game for each and, where it counts explosions, resets the counters too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HazardScene.h"
#include "camera/CameraFollow.h"
#include "hazards/Bomb.h"
#include "platform/render/Camera.h"

namespace rt::test {

namespace {

// Writes down a bomb's blast front as the physics steps see it.
class BlastProbe final : public Component {
    RT_COMPONENT(BlastProbe)
public:
    // The reference turns false once the bomb is destroyed. That stops the recording and also lets
    // the first test see that the bomb is gone.
    Ref<Bomb> bomb;
    std::vector<std::pair<float, float>> fronts;  // radius, strength
    void FixedUpdate() override {
        if (bomb) fronts.emplace_back(bomb->BlastRadius(), bomb->BlastForce());
    }
};

class Bombs : public HazardScene {
protected:
    Bomb& MakeBomb(const char* name, Vector3 at, float triggerForce = 10) {
        Bomb& bomb = Floating(name, at)->AddComponent<Bomb>();
        Set(bomb, "_triggerForce", triggerForce);
        return bomb;
    }
};

}  // namespace

TEST_F(Bombs, BlastFrontGrowsWhileItsStrengthFalls) {
    Bomb& bomb = MakeBomb("bomb", {0, 0, 0});
    auto& probe = GameObject::Create("probe")->AddComponent<BlastProbe>();
    probe.bomb = &bomb;
    bomb.Blow(0);
    Steps(6);
    // The accumulated step time stays just under the blast time: a sixth front at almost full
    // radius and almost no strength.
    const std::vector<std::pair<float, float>> expected{{0, 100}, {3, 80}, {6, 60}, {9, 40}, {12, 20}, {15, 0}};
    ASSERT_EQ(probe.fronts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(probe.fronts[i].first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(probe.fronts[i].second, expected[i].second, 1e-3) << i;
    }
    Frames(5);
    EXPECT_FALSE(probe.bomb) << "the bomb goes once its effect is over";
}

TEST_F(Bombs, BlastPushesBodiesAwayOnlyWithinItsFront) {
    MakeBomb("bomb", {0, 0, 0}).Blow(0);
    GameObject* near = Floating("near", {2, 0, 0});
    // The front ends at radius 15, so a body at 20 is never reached and its speed must stay
    // exactly 0, while the one at 2 is inside from the second step on.
    GameObject* far = Floating("far", {20, 0, 0});
    Steps(7);
    EXPECT_GT(Body(near).Velocity().x, 1);
    EXPECT_GT(Body(near).Velocity().y, 0) << "the upward modifier lifts what it throws";
    EXPECT_EQ(Body(far).Velocity().x, 0);
}

TEST_F(Bombs, ChainReactionNeedsABlastStepOfStrengthTwentyFiveForTheDefaultTrigger) {
    struct Case {
        // Strength times 0.4 has to reach the trigger force. At 8.9 the front of strength 40 gives
        // 16, enough for 10 and just enough for 16 but not for 16.5; at 11.9 strength 20 gives 8,
        // too little for 10; at 2.9 strength 80 gives exactly 32.
        float distance, triggerForce;
        bool setOff;
    };
    // Fronts reach 9 at strength 40 and 12 at strength 20; a trigger force of 10 needs 25.
    for (const Case c : {Case{8.9f, 10, true}, Case{11.9f, 10, false}, Case{8.9f, 16, true}, Case{8.9f, 16.5f, false},
                         Case{2.9f, 32, true}}) {
        engine.NewEmptyScene("Chain");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        Bomb& first = MakeBomb("first", {0, 0, 0});
        Bomb& second = MakeBomb("second", {c.distance, 0, 0}, c.triggerForce);
        first.Blow(0);
        Steps(6);
        EXPECT_EQ(second.IsBlowed(), c.setOff) << c.distance << " " << c.triggerForce;
    }
}

TEST_F(Bombs, HardHitSetsItOffAfterItsDelayOnce) {
    struct Case {
        float speed;
        bool setOff;
    };
    for (const Case c : {Case{12, true}, Case{6, false}}) {
        engine.NewEmptyScene("Hit");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        // The counters outlive the scene, so without the reset the blast of the first case would
        // be counted in the second.
        HazardStats::Reset();
        Bomb& bomb = MakeBomb("bomb", {0, 0, 0});
        Set(bomb, "_isTNT", 1);
        Set(bomb, "_blowDelay", 0.5f);
        GameObject* ball = Floating("ball", {-1, 0, 0});
        Body(ball).SetVelocity({c.speed, 0, 0});
        Steps(10);
        EXPECT_EQ(bomb.IsBlowed(), c.setOff) << c.speed;
        if (c.setOff) bomb.DoBlow(0);  // already set off: does not bring the blast forward
        // These 0.1 s come on top of the ten steps and must still fall inside the 0.5 s delay. The
        // 25 frames that follow add another 0.5 s, so the fuse has run out whenever during the
        // steps the hit came.
        engine.RunFrames(5, 0.02f);
        EXPECT_EQ(HazardStats::Current().tntBlown, 0) << "still on its fuse";
        engine.RunFrames(25, 0.02f);
        EXPECT_EQ(HazardStats::Current().tntBlown, c.setOff ? 1 : 0) << c.speed;
    }
}

TEST_F(Bombs, RunStartFuseDoesNothingOnceTheBombHasBlown) {
    Bomb& bomb = MakeBomb("bomb", {0, 0, 0});
    Set(bomb, "_isTNT", 1);
    Set(bomb, "_blowTimer", 0.3f);
    game->StartDismount.Invoke();
    // 0.4 s of frames, enough for the 0.3 s timer that the run start set going.
    engine.RunFrames(20, 0.02f);
    EXPECT_TRUE(bomb.IsBlowed());
    EXPECT_EQ(HazardStats::Current().tntBlown, 1);

    Bomb& early = MakeBomb("early", {50, 0, 0});
    Set(early, "_isTNT", 1);
    Set(early, "_blowTimer", 0.3f);
    game->StartDismount.Invoke();
    // The fuse of this bomb is already burning when it is blown by hand. The count goes from 1 to
    // 2, and the fuse, ending at 0.3 s within the 0.6 s that follow, must not make it 3.
    early.Blow(0);
    engine.RunFrames(30, 0.02f);
    EXPECT_EQ(HazardStats::Current().tntBlown, 2);
}

TEST_F(Bombs, BlastShakesTheFollowCameraByItsStrength) {
    GameObject* cam = Make("Main Camera", {0, 0, -10});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto& follow = cam->AddComponent<CameraFollow>();
    Bomb& bomb = MakeBomb("bomb", {0, 0, 0});
    Set(bomb, "_cameraShake", 2);
    bomb.Blow(0);
    Frames(1);
    // 2 x 100 x 0.0015, fading over 0.4 s.
    EXPECT_NEAR(follow.ShakeStrength(), 0.3f, 0.02f);
    Frames(30);
    EXPECT_EQ(follow.ShakeStrength(), 0);
}

TEST_F(Bombs, OutsideARunBombsHangStill) {
    // The Game has to go first: the bomb is then made outside a run and is expected to be
    // kinematic from the start.
    Destroy(&game->GetGameObject());
    Frames(1);
    Bomb& bomb = MakeBomb("bomb", {0, 0, 0});
    EXPECT_TRUE(Body(&bomb.GetGameObject()).IsKinematic());
}

}  // namespace rt::test
