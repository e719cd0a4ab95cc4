/*
 * Runs the start of the game and the loading overlay against the clock: the logo, the fade, the
 * scene change and the music under it. Each test starts a scene, steps time to just before and
 * just after a moment, and checks both sides.
 */
#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/Loading.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class FirstScenes : public MenuScene {
protected:
    void Start(const std::string& scene) {
        _engine = std::make_unique<Engine>();
        ASSERT_TRUE(_engine->LoadSceneNow(scene));
        Frames(1);
    }
    static const std::string& Active() { return SceneManager::ActiveSceneName(); }
};

TEST_F(FirstScenes, TheLogoStandsTwoAndAHalfSecondsThenTheOverlayTakesTheGameToTheMenu) {
    Start("First");
    // Checked at 2.4, 2.6 and 2.9 seconds: no overlay, overlay over the old scene, then the menu.
    // The scene changes only once the overlay has covered it.
    Seconds(2.4f);
    EXPECT_FALSE(Loading::IsVisible());
    Seconds(0.2f);
    EXPECT_TRUE(Loading::IsVisible());
    EXPECT_EQ(Active(), "First");
    Seconds(0.3f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(MusicManager::IsInited());
    Seconds(1);
    EXPECT_FALSE(Loading::IsVisible()) << "uncovered after half a second and a fade";
}

TEST_F(FirstScenes, OnlyTheFirstOfTwoLoadsInAFrameHappens) {
    Start("First");
    Loading::Load("Menu");
    Loading::Load("Game");
    Seconds(0.5f);
    EXPECT_EQ(Active(), "Menu");
    // The longer wait would catch a second load that was merely queued.
    Seconds(1.5f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(FirstScenes, TheOverlayFadesInAQuarterSecondWhateverTheTimeScale) {
    // At scale 0 a fade on game time would never end, so reaching the menu proves it runs on real
    // time.
    for (float scale : {0.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Start("First");
        Time::SetTimeScale(scale);
        Loading::Load("Menu");
        Seconds(0.2f);
        EXPECT_EQ(Active(), "First");
        Seconds(0.1f);
        EXPECT_EQ(Active(), "Menu");
        // Start builds the new engine before the assignment destroys the old one; resetting first
        // keeps two from existing at once.
        _engine.reset();
    }
}

TEST_F(FirstScenes, TheMusicIsTurnedDownUnderTheOverlayAndUpAfterIt) {
    Load();
    // The fade follows game time: hold the background ride's slow-down off so the game runs at 1.
    Tweens::Kill(MainMenu::Instance);
    Time::SetTimeScale(1);
    AudioSource* music = MusicManager::Music();
    ASSERT_NE(music, nullptr);
    // Taken before the load, as the volume is expected to fall to a fifth of it and return.
    const float full = music->Volume();
    Loading::Load("First");
    Seconds(0.3f);
    EXPECT_NEAR(music->Volume(), full * 0.2f, 1e-3);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(music->Volume(), full) << "back up as the overlay uncovers the scene";
}

}  // namespace
}  // namespace rt::test
