/*
 * Runs the real menu scene and follows the time scale of the ride behind it: 10 until the doll's
 * first hit, then down to about 0.01, and back to 1 once a level loads. Where the simulation has
 * not produced a hit yet, the tests raise the doll's PartHit event themselves. The last test
 * checks the menu music with sound saved as off.
 */
#include "audio/MusicManager.h"
#include "platform/core/Scene.h"
#include "ragdoll/Doll.h"
#include "ui/Loading.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class MenuRide : public MenuScene {};

TEST_F(MenuRide, TheFirstHitAllButFreezesTheRideAndLaterHitsChangeNothing) {
    _engine = std::make_unique<Engine>();
    ASSERT_TRUE(_engine->LoadSceneNow("Menu"));
    // Two frames instead of the 60 that Load runs, which leaves less time for the ride to hit
    // something by itself.
    Frames(2);
    ASSERT_NE(MainMenu::Instance, nullptr);
    rt::Doll* doll = MainMenu::Instance->Doll();
    ASSERT_NE(doll, nullptr);
    // Held at full speed until the first hit, whenever that comes.
    if (Time::TimeScale() == 10) doll->PartHit.Invoke(nullptr, 1);
    EXPECT_LT(Time::TimeScale(), 10);
    Seconds(1.1f);
    EXPECT_NEAR(Time::TimeScale(), 0.01f, 1e-4);
    doll->PartHit.Invoke(nullptr, 1);
    Frames(2);
    EXPECT_NEAR(Time::TimeScale(), 0.01f, 1e-4);
    int visible = 0;
    // Each active prop adds 1, so the sum counts how many of the three are shown.
    for (const char* p : {"World/Props/Brick Wall", "World/Props/TNT Wall", "World/Props/Saw"}) visible += Obj(p).ActiveSelf();
    EXPECT_EQ(visible, 1) << "one prop of the candidates";
}

TEST_F(MenuRide, StartingALevelBringsTheGameBackToNormalSpeedBeforeThePlaySceneStarts) {
    Load();
    if (Time::TimeScale() == 10) MainMenu::Instance->Doll()->PartHit.Invoke(nullptr, 1);
    Seconds(1.1f);
    ASSERT_LT(Time::TimeScale(), 0.02f);
    MainMenu::Instance->LoadLevel("Simple Stairs");
    EXPECT_TRUE(Loading::IsVisible());
    EXPECT_EQ(App::CurrentLevelName(), "Simple Stairs");
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(MenuRide, WithSoundOffTheMenuMusicStaysPaused) {
    // Saved before the engine exists, so the menu comes up with sound already off.
    App::UserData().Sound.SetAndSave(false);
    Load();
    EXPECT_TRUE(MusicManager::IsInited());
    EXPECT_FALSE(MusicManager::IsMenuMusicPlaying);
}

}  // namespace
}  // namespace rt::test
