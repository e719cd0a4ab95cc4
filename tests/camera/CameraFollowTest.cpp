/*
 * Runs a follow camera in an empty scene and checks its position, its orthographic size and its
 * shake after a set number of frames. The fixture builds the camera and an unassigned target, and
 * each test hands over what it needs, runs frames and reads the result through CameraAt and
 * OrthoSize. Time only moves when a test runs frames, so the outcomes depend on frame counts and
 * the time scale. The time scale is static and outlives a test, so the fixture puts it back.
 */
#include <gtest/gtest.h>

#include "camera/CameraFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rt {
namespace {

class Follow : public ::testing::Test {
protected:
    Follow() {
        engine.NewEmptyScene("Follow");
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>().SetOrthographicSize(5);
        GameObject* vignette = GameObject::Create("Vignette", cam);
        vignette->GetTransform().SetLocalScale({16, 9, 1});
        vignette->AddComponent<SpriteRenderer>();
        follow = &cam->AddComponent<CameraFollow>();
        target = GameObject::Create("Target");
        // One frame passes before any test acts, so the components have started with the camera at
        // depth -10 and size 5, the values the tests expect to return to.
        engine.RunFrames(1);
    }
    ~Follow() override { Time::SetTimeScale(1); }
    Vector3 CameraAt() const { return follow->GetTransform().Position(); }

    Engine engine;
    CameraFollow* follow = nullptr;
    GameObject* target = nullptr;
};

TEST_F(Follow, WithoutATargetNothingMoves) {
    follow->SetIsFollowTarget(true);
    engine.RunFrames(30);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
    EXPECT_FLOAT_EQ(follow->OrthoSize(), 5);
}

TEST_F(Follow, GlidesAfterTheTargetZoomingOutWhileItLagsAndBackWhenItCatchesUp) {
    target->GetTransform().SetPosition({10, 0, 0});
    follow->SetTarget(&target->GetTransform());
    follow->SetIsFollowTarget(true);
    // Twenty frames catch the camera mid-glide, so both its position and its widened size lie
    // strictly between their limits.
    engine.RunFrames(20);
    EXPECT_GT(CameraAt().x, 0);
    EXPECT_LT(CameraAt().x, 10);
    EXPECT_FLOAT_EQ(CameraAt().z, -10) << "the camera keeps its depth";
    EXPECT_GT(follow->OrthoSize(), 5) << "lagging widens the view";
    EXPECT_LT(follow->OrthoSize(), 10) << "at most twice the size for a lag of 10";
    engine.RunFrames(900);
    EXPECT_NEAR(CameraAt().x, 10, 0.01f);
    EXPECT_NEAR(follow->OrthoSize(), 5, 0.01f);
}

TEST_F(Follow, SetPositionToTargetJumpsThereAndResetsTheSize) {
    // The target's depth of 7 must not reach the camera, which stays at -10 and takes only x and
    // y.
    target->GetTransform().SetPosition({3, 4, 7});
    follow->SetTarget(&target->GetTransform());
    follow->SetOrthoSize(9);
    follow->SetPositionToTarget();
    EXPECT_EQ(CameraAt(), (Vector3{3, 4, -10}));
    EXPECT_FLOAT_EQ(follow->OrthoSize(), 5);
}

TEST_F(Follow, AShakeFadesOutKeepsItsStrengthWhilePausedAndAZeroShakeEndsAtOnce) {
    follow->SetTarget(&target->GetTransform());
    follow->SetIsFollowTarget(true);
    follow->Shake(0, 1);
    engine.RunFrames(1);
    EXPECT_EQ(follow->ShakeStrength(), 0);

    follow->Shake(1, 2);
    engine.RunFrames(30);
    Time::SetTimeScale(0);
    // The strength is sampled after one frame at time scale 0, so sample and later comparison both
    // come from paused frames.
    engine.RunFrames(1);
    const float half = follow->ShakeStrength();
    EXPECT_GT(half, 0.5f);
    EXPECT_LT(half, 1.5f);
    const Vector3 at = CameraAt();
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(follow->ShakeStrength(), half) << "no time passes while paused";
    EXPECT_EQ(CameraAt(), at) << "and the camera stays put";
    Time::SetTimeScale(1);
    // With the 30 frames before the pause, these 40 take the shake past its end, where the
    // strength must be exactly 0.
    engine.RunFrames(40);
    EXPECT_EQ(follow->ShakeStrength(), 0);
}

}  // namespace
}  // namespace rt
