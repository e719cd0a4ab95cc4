/*
 * Presses the main screen's buttons in the real menu scene and checks what follows in coins,
 * dialogs, options and music. Player data is set before Load, since the screen reads it as it
 * comes in, and ShowAgain makes it refresh by leaving and returning. Presses that open a dialog
 * are followed by frames for its animation before the dialog is answered. Coins and settings
 * belong to the player and outlive an engine, so a test can drop the engine and load again for a
 * new visit.
 */
#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "ui/MainScreen.h"
#include "platform/render/Window.h"
#include "ui/MessageBox.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

const std::string kMain = "Canvas/Screens/Main/";
const std::string kPanel = kMain + "Options/Panel/List/";

class MainScreens : public MenuScene {
protected:
    MainScreen& Screen() { return Get<MainScreen>("Canvas/Screens/Main"); }
    void ShowAgain() {
        // Back to the main screen from another, so it refreshes.
        auto& m = *MenuScreensManager::Instanse;
        m.Show("StatisticsScreen");
        // 40 frames are about 0.67 s, longer than the half second a screen fade takes, so each
        // switch ends before the next begins.
        Frames(40);
        m.ShowPrevious();
        Frames(40);
    }
};

TEST_F(MainScreens, TheEditorIsAffordableFromExactlyItsPrice) {
    struct Case {
        int coins;
        bool affordable;
    };
    // The two sides of the boundary: the exact price of 100000 is enough, one coin less is not.
    for (const Case c : {Case{100000, true}, Case{99999, false}}) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        Load();
        ShowAgain();
        MainScreen& s = Screen();
        EXPECT_EQ(s.IsEnoughEditorCoins(), c.affordable);
        EXPECT_EQ(Get<Button>(kMain + "Buttons/Editor").Interactable(), c.affordable);
        Text& price = Get<Text>(kMain + "Buttons/Editor/Lock/Price");
        EXPECT_EQ(price.GetText(), "100000");
        const Color green{0, 1, 0, 1};
        EXPECT_EQ(price.GetColor() == green, c.affordable);
        // Nine frames put the pulse away from its resting scale of 1; a padlock that does not
        // pulse stays at exactly 1.
        Frames(9);
        const Vector3 scale = Obj(kMain + "Buttons/Editor/Lock/Padlock").GetTransform().LocalScale();
        EXPECT_EQ(scale.x != 1, c.affordable) << "the padlock pulses only when the editor can be bought";
        // Load keeps an engine that already exists, so it is dropped here to give the next case a
        // fresh one.
        _engine.reset();
    }
}

TEST_F(MainScreens, BuyingTheEditorTakesItsPriceAndDropsTheLockAtOnce) {
    // 250 above the price, so the balance left shows that exactly 100000 was taken.
    SetCoins(100250);
    Load();
    ShowAgain();
    Screen().PressEditor();
    ASSERT_TRUE(MessageBox::IsShowing());
    Frames(40);
    MessageBox::Instance()->PressOk();
    EXPECT_EQ(Coins(), 250);
    EXPECT_FALSE(Obj(kMain + "Buttons/Editor/Lock").ActiveSelf());
    EXPECT_TRUE(UserData::GetItemBuyStatus("Level Editor"));
    EXPECT_TRUE(Screen().IsEditorOpen());
    Frames(40);
    Screen().PressEditor();
    EXPECT_STREQ(MenuScreensManager::Instanse->Current()->TypeName(), "CustomLevelsScreen")
        << "the next press opens the custom levels";
}

TEST_F(MainScreens, ExitAsksAndOnlyOkEndsTheGame) {
    Load();
    // Cancel goes first, so the expectation of no quit is checked before OK has requested one.
    for (bool ok : {false, true}) {
        Screen().PressExit();
        ASSERT_TRUE(MessageBox::IsShowing());
        Frames(40);
        if (ok) MessageBox::Instance()->PressOk();
        else MessageBox::Instance()->PressCancel();
        EXPECT_EQ(Window::QuitRequested(), ok);
        Frames(40);
    }
}

TEST_F(MainScreens, TheCheatMatchesOnlyTheFirstSixteenTogglesOfAVisit) {
    // A 0 is a tap on sound and a 1 a tap on slow motion.
    const std::string cheat = "0110100111010010";
    auto enter = [&](const std::string& bits) {
        for (char b : bits) {
            if (b == '0') Screen().PressSound();
            else Screen().PressSlowMo();
        }
    };
    Load();
    const int before = Coins();
    // The extra tap shifts everything by one: the first sixteen become 1011010011101001, which
    // does not match, and the full sequence ending at the seventeenth tap does not count either.
    enter("1" + cheat);
    EXPECT_EQ(Coins(), before) << "a tap before the sequence spoils it";
    EXPECT_FALSE(MessageBox::IsShowing());
    // A new engine starts a new visit and with it a new count of taps.
    _engine.reset();
    Load();
    enter(cheat);
    EXPECT_EQ(Coins(), 1000000);
    EXPECT_TRUE(MessageBox::IsShowing());
}

TEST_F(MainScreens, ASecondOptionsTapDuringTheAnimationIsIgnored) {
    Load();
    MainScreen& s = Screen();
    s.PressOptions();
    // Five frames in, the panel is still moving, so the next tap must not turn it back.
    Frames(5);
    s.PressOptions();
    Frames(30);
    EXPECT_TRUE(s.IsOptionsOpen());
    s.PressOptions();
    Frames(30);
    EXPECT_FALSE(s.IsOptionsOpen());
}

TEST_F(MainScreens, SoundOffPausesTheMusicAndSoundOnRestartsTheMenuTrack) {
    Load();
    AudioSource* music = MusicManager::Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(MusicManager::IsMenuMusicPlaying);
    // Lets the track play for a second, so that resuming it would read about 1 s, while a restart
    // reads near 0.
    Seconds(1);
    Screen().PressSound();
    EXPECT_FALSE(App::UserData().Sound.Value());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Obj(kPanel + "Sound/On").ActiveSelf());
    Screen().PressSound();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Time(), 0.1f) << "from its beginning";
}

}  // namespace
}  // namespace rt::test
