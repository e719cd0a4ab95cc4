// Particle systems: bursts, rate, lifetime, looping, play/stop/clear with children, time scale.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "RenderTestUtil.h"

namespace rt {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { engine.NewEmptyScene("T"); }
    // A system with only a burst (no rate), not looping, as effects are authored.
    ParticleSystem& Burst(const char* name, int count, GameObject* parent = nullptr) {
        auto& ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps.SetRateOverTime(0);
        ps.SetLooping(false);
        ps.SetDuration(1);
        ps.SetStartLifetime(0.5f);
        ps.Bursts().push_back({0, count});
        return ps;
    }
    Engine engine;
};

TEST_F(ParticleTest, BurstCountsAndLifetimes) {
    ParticleSystem& ps = Burst("fx", 25);
    EXPECT_TRUE(ps.IsAlive());  // plays on awake, in the first frame
    engine.Tick(0.1f);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 25);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 25);
    engine.RunFrames(2, 0.1f);  // 0.5 s old: gone
    EXPECT_EQ(ps.ParticleCount(), 0);
    engine.RunFrames(6, 0.1f);  // past the duration without looping
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
    // Emit throws particles even when stopped.
    ps.Emit(7);
    EXPECT_EQ(ps.ParticleCount(), 7);
}

TEST_F(ParticleTest, LaterBurstsAndLoopingCycles) {
    ParticleSystem& ps = Burst("fx", 5);
    ps.SetStartLifetime(10);
    ps.Bursts().push_back({0.25f, 3});
    ps.SetLooping(true);
    engine.Tick(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    engine.Tick(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 8);
    engine.RunFrames(2, 0.3f);  // 0.9 s: nothing new
    EXPECT_EQ(ps.ParticleCount(), 8);
    engine.Tick(0.2f);  // the second cycle starts with the burst at 0 again
    EXPECT_EQ(ps.ParticleCount(), 13);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleTest, RateOverTimeAndTheParticleCap) {
    ParticleSystem& ps = Burst("fx", 0);
    ps.SetStartLifetime(100);
    ps.SetDuration(100);
    ps.SetRateOverTime(30);
    engine.RunFrames(60, 1.0f / 60);  // one second
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
    ps.Emit(5000);
    EXPECT_EQ(ps.ParticleCount(), 1000);
}

TEST_F(ParticleTest, PlayStopClearReachChildren) {
    ParticleSystem& parent = Burst("parent", 4);
    parent.SetPlayOnAwake(false);
    ParticleSystem& child = Burst("child", 6, &parent.GetGameObject());
    child.SetPlayOnAwake(false);
    engine.Tick(0.1f);
    EXPECT_FALSE(parent.IsAlive());
    parent.Play();
    engine.Tick(0.1f);
    EXPECT_EQ(parent.ParticleCount(), 4);
    EXPECT_EQ(child.ParticleCount(), 6);
    parent.Stop(false);
    EXPECT_TRUE(parent.IsAlive(true));
    parent.Clear(false);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_TRUE(parent.IsAlive(true));   // the child still plays and has particles
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleTest, PlayOnAwakeCanBeSwitchedOffBeforeTheFirstFrame) {
    ParticleSystem& ps = Burst("fx", 5);
    ps.SetPlayOnAwake(false);  // as an effect component does when it wakes
    engine.Tick(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, GameTimeScaleStopsThemUnlessUnscaled) {
    ParticleSystem& scaled = Burst("scaled", 3);
    ParticleSystem& unscaled = Burst("unscaled", 3);
    unscaled.SetUseUnscaledTime(true);
    engine.Tick(0.1f);
    Time::SetTimeScale(0);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(scaled.ParticleCount(), 3);
    EXPECT_EQ(unscaled.ParticleCount(), 0);
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, MovesUnderGravityAndFadesOverItsLife) {
    ParticleSystem& ps = Burst("fx", 1);
    ps.SetStartSpeed(0);
    ps.SetStartLifetime(1);
    ps.SetGravityModifier(1);
    ps.SetShape(ParticleShape::Cone, 0, 0);
    ps.SetColorOverLifetime(true, {1, 1, 1, 0});
    ps.SetStartColor({1, 0, 0, 1});
    ps.SetStartSize(1);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    Camera& cam = camGo->AddComponent<Camera>();
    cam.SetOrthographicSize(1.8f);
    cam.SetBackgroundColor(Color::Black());
    ASSERT_TRUE(Window::OpenHeadless(1280, 720));
    engine.Tick(0.02f);
    engine.RunFrames(25, 0.02f);  // half a second of falling: about 1.2 units down, half faded
    const Image img = Renderer::Get().CaptureCamera(cam, 480, 360);
    // 100 pixels per unit; y = -g t^2 / 2 = -1.27 at t = 0.52 s.
    const Color c = img.GetPixel(240, 180 + 127);
    EXPECT_GT(c.r, 0.3f);
    EXPECT_LT(c.r, 0.7f);
    ExpectColorNear(img.GetPixel(240, 180), Color::Black(), 0.02f);  // nothing left where it started
}

}  // namespace
}  // namespace rt
