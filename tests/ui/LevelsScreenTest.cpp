/*
 * Plays through the level selection screen: buying and starting levels, the row of tiles, and
 * earning coins from a rewarded video. Tests set the coins before opening the screen, then press
 * the real buttons and step frames so that windows can open and close. Rebuilding the panel
 * replaces its tiles, so a tile has to be looked up again afterwards.
 */
#include "gameplay/DynamicText.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/RewardedVideoCard.h"
#include "platform/ui/RectTransform.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/LevelScrollElement.h"
#include "ui/LevelSelectPanel.h"
#include "ui/LevelsScreen.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class Levels : public MenuScene {
protected:
    LevelsScreen& Open() {
        Load().Show<LevelsScreen>();
        Frames(40);
        return *MenuScreensManager::Instanse->Get<LevelsScreen>();
    }
    // Empty slots in the element list are skipped. An unknown name fails the test but still
    // returns the first element, because a reference has to refer to something.
    static ScrollElement& Tile(LevelsScreen& s, const std::string& name) {
        for (ScrollElement* e : s.Panel()->Elements())
            if (e && e->Name() == name) return *e;
        ADD_FAILURE() << name;
        return *s.Panel()->Elements().front();
    }
    // Frames are run before the press so the box can open, and after it so the answer can take
    // effect. A failed assertion leaves only this helper, not the calling test.
    void Ok() {
        Frames(40);
        ASSERT_TRUE(MessageBox::IsShowing());
        MessageBox::Instance()->PressOk();
        Frames(40);
    }
};

TEST_F(Levels, ExactCoinsBuyALevelThatStartsOnlyAtTheNextPress) {
    // Exactly the price: the purchase must be allowed at equality and leave 0. The next test has
    // 499, one coin short.
    SetCoins(500);
    LevelsScreen& s = Open();
    ScrollElement& tile = Tile(s, "Slide Down");
    ASSERT_TRUE(tile.IsLocked());
    EXPECT_TRUE(tile.IsEnoughMoney());
    tile.Button()->Press();
    Ok();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_FALSE(tile.IsLocked());
    EXPECT_TRUE(UserData::GetItemBuyStatus("Slide Down"));
    EXPECT_FALSE(Loading::IsVisible()) << "buying does not start the level";
    // The same button now starts the level, as the tile is no longer locked.
    tile.Button()->Press();
    EXPECT_TRUE(Loading::IsVisible());
    EXPECT_EQ(App::CurrentLevelName(), "Slide Down");
    EXPECT_EQ(App::CustomLevel(), nullptr);
}

TEST_F(Levels, ALockedLevelAboveTheCoinsAsksNothing) {
    SetCoins(499);
    LevelsScreen& s = Open();
    ScrollElement& tile = Tile(s, "Slide Down");
    EXPECT_FALSE(tile.Button()->Interactable());
    tile.Button()->Press();
    // Calls the panel directly as well, past the disabled button, so the panel has to refuse the
    // click by itself.
    s.Panel()->PerformElementClick(tile);
    Frames(5);
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_EQ(Coins(), 499);
}

TEST_F(Levels, TheComingSoonTileStaysLastAfterARebuild) {
    LevelsScreen& s = Open();
    // A reference to the live child list, so the checks after the rebuild see the new tiles
    // without fetching it again.
    const auto& row = s.Panel()->Content()->GetGameObject().Children();
    EXPECT_EQ(row.back()->Name(), "ComingSoon");
    // One tile for each level, plus the one for what is coming.
    EXPECT_EQ(row.size(), App::LevelNames().size() + 1);
    s.Panel()->DeleteP();
    s.Panel()->Init();
    // The count is checked after a frame has passed, by which time the old tiles must have left
    // the row.
    Frames(1);
    EXPECT_EQ(row.back()->Name(), "ComingSoon");
    EXPECT_EQ(row.size(), App::LevelNames().size() + 1) << "the old tiles are gone";
}

TEST_F(Levels, TilesHideTheirContentsBeyondAFewTenthsOfATileOffScreen) {
    LevelsScreen& s = Open();
    auto* first = dynamic_cast<LevelScrollElement*>(s.Panel()->Elements().front());
    ASSERT_NE(first, nullptr);
    auto* last = dynamic_cast<LevelScrollElement*>(s.Panel()->Elements().back());
    Frames(2);
    EXPECT_TRUE(first->IsContentShown());
    EXPECT_FALSE(last->IsContentShown()) << "the far end of the row starts hidden";
    RectTransform& content = *s.Panel()->Content();
    const float w = first->Rect()->ScreenRect().width;
    const float x = first->Rect()->ScreenRect().center().x;
    // Just inside the margin, then just beyond it.
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2{-(x + 0.55f * w), 0});
    Frames(2);
    EXPECT_TRUE(first->IsContentShown());
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2{-0.1f * w, 0});
    Frames(2);
    EXPECT_FALSE(first->IsContentShown());
    EXPECT_TRUE(first->GetGameObject().ActiveSelf()) << "the tile itself stays";
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2{0.2f * w, 0});
    Frames(2);
    EXPECT_TRUE(first->IsContentShown());
}

TEST_F(Levels, AWatchedVideoInTheMenuPaysAtOnceAndRefreshesTheTiles) {
    SetCoins(100);
    LevelsScreen& s = Open();
    EXPECT_FALSE(Tile(s, "3 Holes").IsEnoughMoney());
    Press("Canvas/Screens/Levels/FreeCoins");
    Frames(30);
    FreeCoinsWindow& w = Get<FreeCoinsWindow>("FreeCoins/Window");
    EXPECT_TRUE(w.IsVisible());
    Press("FreeCoins/Window/Watch");
    Frames(1);
    ASSERT_NE(RewardedVideoCard::Current(), nullptr);
    // With the frame before it this stays just under five seconds; the next 0.2 goes past them.
    Seconds(4.9f);
    EXPECT_EQ(Coins(), 100) << "nothing before the card has run its five seconds";
    Seconds(0.2f);
    EXPECT_EQ(RewardedVideoCard::Current(), nullptr);
    EXPECT_EQ(Coins(), 50100);
    EXPECT_FALSE(w.GetGameObject().ActiveSelf());
    Frames(2);
    // Looked up afresh, since the tiles were rebuilt and a reference from before would no longer
    // be valid.
    EXPECT_TRUE(Tile(s, "3 Holes").IsEnoughMoney()) << "rebuilt with the new coins";
    // The shown number counts up to the new total, so it is read only after a wait.
    Seconds(1.5f);
    EXPECT_EQ(Get<DynamicText>("Canvas/Screens/Levels/Coins/Value").CurrentValue(), 50100);
}

TEST_F(Levels, ClosingTheRewardCardEarlyPaysNothingAndTheWindowStaysOpen) {
    SetCoins(100);
    Open();
    Time::SetTimeScale(0.01f);  // the menu's ride after its crash
    Press("Canvas/Screens/Levels/FreeCoins");
    Frames(20);
    // At a hundredth of normal speed, twenty frames of game time would barely have begun the
    // opening.
    EXPECT_FLOAT_EQ(Obj("FreeCoins/Window").GetTransform().LocalScale().x, 1) << "opens in real time";
    Press("FreeCoins/Window/Watch");
    Seconds(2);
    ASSERT_NE(RewardedVideoCard::Current(), nullptr);
    RewardedVideoCard::Current()->Close();
    // Waits past the moment the full five seconds would have paid, so a late reward would be
    // noticed.
    Seconds(6);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Get<FreeCoinsWindow>("FreeCoins/Window").IsVisible());
}

}  // namespace
}  // namespace rt::test
