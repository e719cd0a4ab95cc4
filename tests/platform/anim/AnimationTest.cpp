/*
 * Checks curves on their own, clips played on a small object tree, and rotation keys. The fixture
 * builds Root, Body and Arm, with the Animation on Root, and Clip() aims its curves by path,
 * component and property name. RunFrames moves time on by a fixed step, so clip times follow from
 * the frame count: 25 frames of 0.02 s make 0.5 s. Meter serves twice, as an animated number on
 * the arm and as the receiver of events on the root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rt::test {

// A component with a number to animate and a handler that events call.
class Meter final : public Component {
    RT_COMPONENT(Meter)
public:
    float _level = 0;
    std::vector<float> calls;
    // Curves find the number by this name, so it must match the one given to SetCurve; the handler
    // name "Mark" is tied to AddEvent in the same way.
    void Fields(FieldVisitor& v) override { v("_level", _level); }
    void Handlers(HandlerList& h) override { h.Add("Mark", this, &Meter::Mark); }
    void Mark(float i) { calls.push_back(i); }
};
RT_REGISTER_COMPONENT(Meter)

TEST(AnimationCurve, PassesThroughItsKeysSmoothlyAndHoldsBeyondThem) {
    const AnimationCurve c({{0, 0}, {1, 2}, {2, 0}, {4, 4}});
    struct Case {
        float time, value;
    };
    // Times -1 and 9 lie outside the keys and give the values of the first and last key, 0 and 4.
    for (const Case k : {Case{-1, 0}, Case{0, 0}, Case{1, 2}, Case{2, 0}, Case{4, 4}, Case{9, 4}})
        EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << k.time;
    // Smooth: no corner at the middle key of a straight run, and the peak rounds over its key.
    const AnimationCurve line({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-5f);
    EXPECT_GT(c.Evaluate(0.9f), 1.7f);
    EXPECT_GT(c.Evaluate(1.1f), 1.7f);
    // Reading backwards after forwards gives the same values.
    const float a = c.Evaluate(3.5f), b = c.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(c.Evaluate(3.5f), a);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), b);
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewEmptyScene("Anim");
        root = GameObject::Create("Root");
        anim = &root->AddComponent<Animation>();
        // Keeps the clip from starting by itself, so each test decides on which frame play begins.
        anim->SetPlayAutomatically(false);
        // The inner call makes Body first, then Arm goes under it. Paths start below the animated
        // object, hence "Body/Arm" without "Root".
        arm = GameObject::Create("Arm", GameObject::Create("Body", root));
        meter = &arm->AddComponent<Meter>();
        receiver = &root->AddComponent<Meter>();
    }
    // A 1 s clip: the arm moves right, turns a quarter about z, its meter climbs; three events.
    std::shared_ptr<AnimationClip> Clip() {
        auto clip = std::make_shared<AnimationClip>("Replay");
        clip->SetCurve("Body/Arm", "Transform", "localPosition.x", AnimationCurve({{0, 0}, {1, 10}}));
        // The sine and cosine of 45 degrees, about 0.707: as z and w they make a quarter turn
        // about z, starting from z = 0 and w = 1.
        const float s = std::sqrt(0.5f);
        clip->SetCurve("Body/Arm", "Transform", "localRotation.z", AnimationCurve({{0, 0}, {1, s}}));
        clip->SetCurve("Body/Arm", "Transform", "localRotation.w", AnimationCurve({{0, 1}, {1, s}}));
        clip->SetCurve("Body/Arm", "Meter", "_level", AnimationCurve({{0, 0}, {1, 1}}));
        // This path and the property "nothing" below do not exist. Both curves must be passed over
        // while the others keep playing.
        clip->SetCurve("Body/Missing", "Transform", "localPosition.x", AnimationCurve({{0, 5}, {1, 5}}));
        clip->SetCurve("Body/Arm", "Meter", "nothing", AnimationCurve({{0, 5}, {1, 5}}));
        // The events lie at 0, 0.5 and 1 s and carry 0, 1 and 2, so the received list shows which
        // ones fired and in what order.
        for (int i = 0; i < 3; ++i) clip->AddEvent({i * 0.5f, "Mark", static_cast<float>(i)});
        return clip;
    }
    Engine engine;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animation* anim = nullptr;
    Meter* meter = nullptr;
    Meter* receiver = nullptr;  // events go to the animated object's own components
};

TEST_F(AnimationTest, PlaysCurvesOnTheirTargetsAndEventsOnceEachGoingForwards) {
    anim->AddClip(Clip(), "Replay");
    ASSERT_TRUE(anim->Play("Replay"));
    engine.RunFrames(25, 0.02f);  // half way
    AnimationState* st = anim->State("Replay");
    EXPECT_NEAR(st->Time(), 0.5f, 1e-4f);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, 5, 1e-3f);
    // Half way z is about 0.354 and w about 0.854, which is no unit quaternion but still points to
    // 45 degrees.
    EXPECT_NEAR(arm->GetTransform().LocalRotation().ZAngle(), 45, 0.5f);
    EXPECT_NEAR(meter->_level, 0.5f, 1e-3f);
    // The events at exactly 0 and 0.5 s have both fired by now.
    EXPECT_EQ(receiver->calls, (std::vector<float>{0, 1}));

    // 0.8 s more makes 1.3 s, past the clip's one second. The event on the very last key must
    // still fire, and none may fire twice.
    engine.RunFrames(40, 0.02f);  // past the end
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(st->Time(), 0) << "a clip that ends rewinds";
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, 10, 1e-4f) << "and leaves its last pose";
    EXPECT_NEAR(arm->GetTransform().LocalRotation().ZAngle(), 90, 0.01f);
    EXPECT_EQ(receiver->calls, (std::vector<float>{0, 1, 2}));
}

TEST_F(AnimationTest, NoEventsBackwardsOrOverAJumpAndTheTimeScaleCounts) {
    anim->AddClip(Clip(), "Replay");
    anim->Play("Replay");
    AnimationState* st = anim->State("Replay");
    // One frame later the clip is at 0.92 s, short of the event at 1 s, so a call could only come
    // from the events jumped over.
    st->SetTime(0.9f);
    engine.RunFrames(1, 0.02f);
    EXPECT_TRUE(receiver->calls.empty()) << "jumping over events sends none";
    st->SetSpeed(-1);
    // 1.2 s backwards from 0.92 s crosses the event at 0.5 s and reaches the start.
    engine.RunFrames(60, 0.02f);
    EXPECT_TRUE(receiver->calls.empty()) << "running backwards sends none";
    EXPECT_FALSE(anim->IsPlaying()) << "backwards it stops at 0";
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, 0, 1e-4f);

    st->SetSpeed(1);
    anim->Play("Replay");
    Time::SetTimeScale(0.2f);
    // 50 frames of 0.02 s at a scale of 0.2 move the clip by 0.2 s.
    engine.RunFrames(50, 0.02f);
    EXPECT_NEAR(st->Time(), 0.2f, 1e-3f) << "game time moves the clip";
    Time::SetTimeScale(0);
    engine.RunFrames(5, 0.02f);
    EXPECT_NEAR(st->Time(), 0.2f, 1e-3f);
    st->SetTime(0.75f);
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, 7.5f, 0.05f) << "a paused clip shows the time it is set to";
    // The scale is set by a static call and not on this test's engine, so it is put back and not
    // left at 0.
    Time::SetTimeScale(1);
}

TEST(AnimationClip, RotationKeysTakeTheShortWay) {
    AnimationClip clip;
    // 170 and -170 degrees about z, written with opposite signs: 20 degrees apart the short way.
    auto q = [](float deg) { return Quaternion::Euler(0, 0, deg); };
    // The two rotations have z of about 0.996 and -0.996, both with w of about 0.087. Blending
    // them as they stand would pass through z = 0, which is 0 degrees.
    const Quaternion a = q(170), b = q(-170);
    // A quaternion and its negative are the same rotation, so -b still means -170 degrees. With
    // these keys z stays near 0.996 and w goes from 0.087 to -0.087, passing 0 half way, which is
    // 180 degrees.
    clip.SetCurve("", "Transform", "localRotation.z", AnimationCurve({{0, a.z}, {1, -b.z}}));
    clip.SetCurve("", "Transform", "localRotation.w", AnimationCurve({{0, a.w}, {1, -b.w}}));
    clip.EnsureQuaternionContinuity();
    const float z = clip.Curves()[0].curve.Evaluate(0.5f), w = clip.Curves()[1].curve.Evaluate(0.5f);
    // Blending each component by itself does not keep unit length, so the result is normalized
    // before its angle is read.
    const Quaternion mid = Quaternion(0, 0, z, w).Normalized();
    // The same half turn may be reported as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(mid.ZAngle()), 180, 1) << "half way is 180, not 0";
}

}  // namespace rt::test
