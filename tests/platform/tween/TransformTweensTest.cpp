/*
 * Drives tweens on the transform of a child object and reads the transform back after a known
 * number of frames. The tests cover the end values in world and local space, the direction of z
 * turns, the limits and repeatability of shakes, and properties addressed by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace rt {
namespace {

class TransformTweensTest : public TweenFixture {
protected:
    TransformTweensTest() {
        parent = GameObject::Create("Parent");
        child = GameObject::Create("Child", parent);
        // Offset so that world and local positions differ: world (12, 3, 0) is local (2, 3, 0).
        parent->GetTransform().SetPosition({10, 0, 0});
    }
    Transform& T() { return child->GetTransform(); }
    GameObject* parent;
    GameObject* child;
};

TEST_F(TransformTweensTest, MovesScalesAndRotatesLandOnTheirEnds) {
    Tweens::Move(T(), {12, 3, 0}, 0.5f).SetEase(Ease::OutBack);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(T().Position(), Vector3(12, 3, 0));
    EXPECT_EQ(T().LocalPosition(), Vector3(2, 3, 0));

    // Three different properties run side by side, and LocalMoveX leaves alone the y of 3 from the
    // move before.
    Tweens::LocalMoveX(T(), -1, 0.5f);
    Tweens::ScaleY(T(), 3, 0.5f);
    Tweens::RotateZ(T(), 90, 0.5f);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(T().LocalPosition(), Vector3(-1, 3, 0));
    EXPECT_EQ(T().LocalScale(), Vector3(1, 3, 1));
    EXPECT_NEAR(T().Rotation().ZAngle(), 90, 1e-3f);

    Tweens::MoveY(T(), 0, 0.5f).SetRelative();  // relative: no move at all
    Tweens::Scale(T(), 2, 0.5f);
    Tweens::LocalRotate(T(), Quaternion::Euler(0, 0, -30), 0.5f);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(T().Position().y, 3);
    EXPECT_EQ(T().LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(T().LocalRotation().ZAngle(), -30, 1e-3f);
}

TEST_F(TransformTweensTest, ZTurnsTakeTheShortWayUnlessToldOtherwise) {
    // From 0 to 270 the short way is a turn of -90, so -45 at half time; Beyond360 turns the full
    // 270 and passes 135.
    const struct {
        float from, to;
        RotateMode mode;
        float halfWay;  // the z angle after half the time, linear
    } cases[] = {
        {170, -170, RotateMode::Shortest, 180},  // through 180, not back through 0
        {0, -180, RotateMode::Shortest, -90},     // a half turn keeps its sign
        {0, 180, RotateMode::Shortest, 90},
        {0, 270, RotateMode::Shortest, -45},
        {0, 270, RotateMode::Beyond360, 135},
        {0, 720, RotateMode::Beyond360, 0},
    };
    for (const auto& c : cases) {
        T().SetLocalRotation(Quaternion::Euler(0, 0, c.from));
        Tweens::LocalRotateZ(T(), c.to, 1, c.mode).SetEase(Ease::Linear);
        engine.RunFrames(5, 0.1f);
        // Compared as a difference of angles, since 180 and -180, or 720 and 0, are the same
        // rotation.
        EXPECT_NEAR(Mathf::DeltaAngle(T().LocalRotation().ZAngle(), c.halfWay), 0, 1e-2f) << c.from << " to " << c.to;
        engine.RunFrames(5, 0.1f);
        EXPECT_NEAR(Mathf::DeltaAngle(T().LocalRotation().ZAngle(), c.to), 0, 1e-2f) << c.from << " to " << c.to;
    }
}

TEST_F(TransformTweensTest, ShakesAreSeededBoundedAndEndWhereTheyBegan) {
    const auto shakePath = [&](uint32_t seed) {
        // Seed and start position are reset, so a path depends on the seed alone. The 25 frames of
        // 0.02 s below make up the 0.5 s of the shake, so the last point is where it ends.
        Random::InitState(seed);
        T().SetLocalPosition({1, 1, 0});
        Tweens::ShakePosition(T(), 0.5f, {0.5f, 0.25f, 0}, 20);
        std::vector<Vector3> path;
        for (int i = 0; i < 25; ++i) {
            engine.RunFrames(1, 0.02f);
            path.push_back(T().LocalPosition());
        }
        return path;
    };
    const auto a = shakePath(7), b = shakePath(7), c = shakePath(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Without this a shake that does nothing would pass the bounds below.
    bool moved = false;
    for (const Vector3& p : a) {
        EXPECT_LE(std::fabs(p.x - 1), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 1), 0.25f + 1e-5f);
        EXPECT_EQ(p.z, 0);
        moved = moved || p != Vector3(1, 1, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(a.back(), Vector3(1, 1, 0));

    T().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    Tweens::ShakeRotation(T(), 0.3f, {0, 0, 10});
    // Largest turn away from 30 degrees; it has to exceed 1 to show movement and stay within the
    // strength of 10.
    float widest = 0;
    for (int i = 0; i < 15; ++i) {
        engine.RunFrames(1, 0.02f);
        widest = std::max(widest, std::fabs(Mathf::DeltaAngle(30, T().LocalRotation().ZAngle())));
    }
    EXPECT_GT(widest, 1);
    EXPECT_LE(widest, 10 + 1e-3f);
    EXPECT_NEAR(T().LocalRotation().ZAngle(), 30, 1e-3f);
}

TEST_F(TransformTweensTest, NamedFloatPropertiesAndTheirKeys) {
    Tweens::Float(T(), "localPosition.y", 4, 1).SetEase(Ease::Linear);
    engine.RunFrames(5, 0.1f);
    EXPECT_NEAR(T().LocalPosition().y, 2, 1e-5f);
    // A whole-position move writes the same value: it replaces the property tween.
    const Tween move = Tweens::LocalMove(T(), {5, 5, 0}, 1);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(T().LocalPosition(), Vector3(5, 5, 0));
    EXPECT_FALSE(Tweens::IsTweening(&T()));

    LogCapture log;
    // An unknown name gives an inactive tween and a warning.
    EXPECT_FALSE(Tweens::Float(T(), "nothing", 1, 1).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float property 'nothing'"));
}

}  // namespace
}  // namespace rt
