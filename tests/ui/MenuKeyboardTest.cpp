/*
 * Sends simulated keys to the real menu and checks that they move the focus, press the focused
 * button, answer a dialog and go back a screen. The test is one continuous walk, so each step
 * depends on the focus and the screen left by the step before it.
 */
#include "ui/LevelsScreen.h"
#include "ui/MainScreen.h"
#include "ui/MenuKeyboard.h"
#include "ui/MessageBox.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class Keyboard : public MenuScene {
protected:
    // The press and the release each get a frame of their own, so the menu sees both, and pressing
    // the same key again counts as a new press.
    void Key(KeyCode k) {
        Input::SimulateKey(k, true);
        Frames(1);
        Input::SimulateKey(k, false);
        Frames(1);
    }
    static MenuKeyboard& Keys() { return Get<MenuKeyboard>("Canvas"); }
    // An empty name stands for no focus.
    static std::string FocusedName() { return Keys().Focused() ? Keys().Focused()->Name() : ""; }
};

TEST_F(Keyboard, TabAndArrowsMoveTheFocusEnterPressesEscapeGoesBack) {
    MenuScreensManager& m = Load();
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Play") << "reading order starts at the top";
    EXPECT_TRUE(Obj("Canvas/Focus").ActiveSelf());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "Exit") << "the editor cannot be bought yet, so it is passed over";
    Frames(2);
    Shot("menu-keyboard-focus");
    Key(KeyCode::Return);
    Frames(30);
    ASSERT_TRUE(MessageBox::IsShowing());
    Key(KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(MessageBox::IsShowing()) << "Escape answers the question with cancel";
    Key(KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "Play");
    Key(KeyCode::Return);
    Frames(40);
    EXPECT_NE(dynamic_cast<LevelsScreen*>(m.Current()), nullptr);
    Key(KeyCode::Escape);
    Frames(40);
    EXPECT_NE(dynamic_cast<MainScreen*>(m.Current()), nullptr);
    Key(KeyCode::Escape);
    EXPECT_NE(dynamic_cast<MainScreen*>(m.Current()), nullptr) << "nothing before the first screen";
}

}  // namespace
}  // namespace rt::test
