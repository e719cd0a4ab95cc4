/*
 * Steps scene changes behind the loading overlay frame by frame on a headless engine, and checks
 * when the scene switches, which requests are dropped and which clock drives the fade. Each test
 * starts on the scene "First". A request moves through a fixed order of overlay up, action, new
 * scene, overlay gone, and the waits are chosen to stop between those stages.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Window.h"
#include "ui/Loading.h"

namespace rt {
namespace {

class Loadings : public ::testing::Test {
protected:
    Loadings() {
        Window::OpenHeadless(1520, 720);
        engine.LoadSceneNow("First");
    }
    ~Loadings() override { Time::SetTimeScale(1); }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 frames a second, so 0.3 s runs
    // 18 frames.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    Engine engine;
};

TEST_F(Loadings, ASecondRequestDuringAChangeIsDroppedAndTheActionRunsBeforeTheNewScene) {
    int actions = 0;
    std::string sceneWhenActed;
    Loading::Load("Gallery", [&] {
        ++actions;
        sceneWhenActed = SceneManager::ActiveSceneName();
    });
    Loading::Load("Game");
    EXPECT_TRUE(Loading::IsVisible());
    // Just longer than the 0.25 s fade, so the scene has switched while the overlay is still up.
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Gallery");
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(sceneWhenActed, "First") << "the action leaves data for the scene that is about to start";
    EXPECT_TRUE(Loading::IsVisible()) << "it covers the new scene a while";
    Loading::Load("Game");
    Seconds(1.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Gallery") << "dropped while the overlay fades out";
    EXPECT_FALSE(Loading::IsVisible());
    Loading::Load("First");
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First") << "once it is gone the next change goes through";
}

TEST_F(Loadings, FadesOnRealTimeWhilePaused) {
    Time::SetTimeScale(0);
    Loading::Load("Gallery");
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Gallery");
    EXPECT_FLOAT_EQ(Loading::FadeTime(), 0.25f);
}

}  // namespace
}  // namespace rt
