/*
 * Follows one reward through the free coins window inside a running level, from opening to the
 * deactivated object. Times count from GetCoin: nothing is paid at 0.4 seconds, all of it by 0.6,
 * and the window closes between 2.3 and 2.6.
 */
#include "gameplay/DynamicText.h"
#include "gameplay/Game.h"
#include "platform/core/Resources.h"
#include "ui/FreeCoinsWindow.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class FreeCoinsInPlay : public MenuScene {};

TEST_F(FreeCoinsInPlay, ARewardCountsOverAndClosesTwoAndAHalfSecondsLater) {
    _engine = std::make_unique<Engine>();
    ASSERT_TRUE(_engine->LoadSceneNow("Game"));
    Frames(3);
    ASSERT_NE(Game::Instanse, nullptr);
    const int before = Game::Instanse->Coins();
    GameObject* copy = Instantiate(*Resources::Load("FreeCoinsWindow"));
    FreeCoinsWindow& w = *copy->GetComponentInChildren<FreeCoinsWindow>(true);
    int paid = 0;
    w.Show([&] { ++paid; });
    // Comes before any frame has run, while the window is still opening, so it must be ignored.
    w.Hide();
    Frames(2);
    EXPECT_TRUE(w.IsVisible()) << "cancel does nothing while it opens";
    Seconds(0.5f);
    w.GetCoin();
    Seconds(0.4f);
    EXPECT_EQ(Game::Instanse->Coins(), before);
    Seconds(0.2f);
    EXPECT_EQ(Game::Instanse->Coins(), before + 50000);
    Seconds(1.7f);
    EXPECT_TRUE(w.IsVisible());
    // The callback waits for the window to close, well after the coins were added, and runs once.
    EXPECT_EQ(paid, 0);
    Seconds(0.3f);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(w.GetGameObject().FindChild("Amount/Value")->GetComponent<DynamicText>()->CurrentValue(), 0);
    EXPECT_EQ(App::UserData().Coins.Value(), before + 50000) << "saved";
    Seconds(0.5f);
    EXPECT_FALSE(w.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace rt::test
