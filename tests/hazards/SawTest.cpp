/*
 * Drops a ball onto a spinning blade, in a scene of its own for each rotation speed, and checks
 * which way the ball is carried, which way it starts to spin and what pitch the hum under the
 * blade settles at.
 */
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "audio/TimeScaleDependedAudio.h"
#include "hazards/Saw.h"
#include "platform/audio/AudioSource.h"

namespace rt::test {

using Saws = HazardScene;

TEST_F(Saws, DragAlongTheEdgeAndSpinTheOtherWayZeroSpeedCountingAsPositive) {
    struct Case {
        float rotateSpeed;
        float dragSign, spinSign;
        float pitch;
    };
    // A blade turning clockwise (negative) carries what lies on top of it to the right.
    for (const Case c : {Case{-1200, 1, 1, 1}, Case{1200, -1, -1, 1}, Case{-600, 1, 1, 0.75f}, Case{0, -1, 1, 0}}) {
        // Each speed gets an empty scene, so no earlier blade or ball takes part, and game has to
        // point to a Game created in it.
        engine.NewEmptyScene("Saw");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        GameObject* blade = Make("saw", {0, 0, 0});
        blade->AddComponent<SphereCollider>().SetRadius(1);
        GameObject* hum = GameObject::Create("Hum", blade);
        hum->AddComponent<AudioSource>();
        hum->AddComponent<TimeScaleDependedAudio>();
        Saw& saw = blade->AddComponent<Saw>();
        saw.SetRotateSpeed(c.rotateSpeed);
        // The radii 1 and 0.3 add up to 1.3, so at 1.29 the ball already touches the blade, and
        // its downward velocity presses it on.
        GameObject* ball = Make("ball", {0, 1.29f, 0});
        ball->AddComponent<Rigidbody>().SetUseGravity(false);
        ball->AddComponent<SphereCollider>().SetRadius(0.3f);
        Body(ball).SetVelocity({0, -1, 0});
        Frames(6);
        EXPECT_GT(Body(ball).Velocity().x * c.dragSign, 0.5f) << c.rotateSpeed;
        EXPECT_GT(Body(ball).AngularVelocity().z * c.spinSign, 0.5f) << c.rotateSpeed;
        EXPECT_NEAR(blade->GetComponentInChildren<AudioSource>()->Pitch(), c.pitch, 1e-5) << c.rotateSpeed;
    }
}

}  // namespace rt::test
