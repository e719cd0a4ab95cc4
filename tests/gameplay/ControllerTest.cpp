/*
 * Drives a loaded Game through the controls around a run: poses, props, pause, reload, the way
 * back to the menu and the START button with its power bar. The set-up is read through static
 * members of Game, so it outlives the Game object that a reload replaces. Leaving through the
 * pause box resets pose and props but keeps the character. Boxes and windows need time to settle
 * before they are used.
 */
#include "PlayScene.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "hazards/PropPlaceholder.h"
#include "platform/core/GameObject.h"
#include "ragdoll/Doll.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

class Controller : public PlayScene {
protected:
    // Dialogs and slides run on unscaled time; this lets any of them finish.
    void Settle() { Frames(60); }
    static MyButton* Button(const char* path) {
        GameObject* go = GameObject::Find(std::string("Canvas/") + path);
        return go ? go->GetComponent<MyButton>() : nullptr;
    }
};

TEST_F(Controller, PoseIndexWrapsBothWays) {
    Game& game = Load();
    const int n = game.PoseCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(Game::PoseIndex(), 0);
    game.PrevPose();
    EXPECT_EQ(Game::PoseIndex(), n - 1);
    game.NextPose();
    EXPECT_EQ(Game::PoseIndex(), 0);
    // n steps are one full circle and end on the pose they began with.
    for (int i = 0; i < n; ++i) game.NextPose();
    EXPECT_EQ(Game::PoseIndex(), 0);
    game.StartSimulation(0);
    game.NextPose();
    EXPECT_EQ(Game::PoseIndex(), 0) << "poses are fixed once the run has started";
}

TEST_F(Controller, ResetKeepsTheSetUpAndTheMenuButtonClearsAllButTheCharacter) {
    Game& game = Load();
    game.NextPose();
    // Placeholders count from 0, so this is the one behind PropNames()[1] and the object
    // "Game/prop1".
    game.OnPropPlaceholderClick(*game.Level()->PropPlaceholders()[1]);
    Settle();
    game.SelectWindowElement(WindowType::Props, "Brick Wall");
    const std::string doll = Game::DollName();
    game.StartSimulation(0.5f);
    Frames(2);
    game.ReloadScene();
    Settle();
    Game& again = *Game::Instanse;
    // The reload has replaced the first Game, so the old reference serves only for its address.
    ASSERT_NE(&again, &game);
    EXPECT_EQ(Game::PoseIndex(), 1);
    EXPECT_EQ((*Game::PropNames())[1], "Brick Wall");
    EXPECT_NE(GameObject::Find("Game/prop1"), nullptr) << "the prop is built again on its spot";
    EXPECT_FALSE(again.IsRunStarted());

    again.PauseClick();
    Settle();
    MessageBox::Instance()->PressCancel();
    Settle();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(Game::PoseIndex(), 0);
    EXPECT_FALSE(Game::PropNames().has_value());
    EXPECT_EQ(Game::DollName(), doll);
}

TEST_F(Controller, PauseFreezesTimeAndResumeRestoresSlowMotion) {
    Game& game = Load();
    Time::SetTimeScale(0.2f);
    game.PauseClick();
    EXPECT_EQ(Time::TimeScale(), 0);
    // A second press while paused must not take the frozen 0 for the speed to return to, or
    // resuming would leave time standing still.
    game.PauseClick();
    Settle();
    MessageBox::Instance()->PressOk();
    Settle();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
}

TEST_F(Controller, StartLaunchesAtThePowerTheBarShowsWhenReleased) {
    Game& game = Load();
    game.PlayDown();
    Seconds(0.25f);
    const float shown = game.PowerBar()->Value();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1);
    game.PlayExit();
    EXPECT_EQ(game.PowerBar()->Value(), 0) << "sliding off START stops the bar at 0";
    game.PlayEnter();
    Seconds(0.1f);
    EXPECT_GT(game.PowerBar()->Value(), 0) << "sliding back on while held swings it again";
    game.PlayClick();
    EXPECT_TRUE(game.IsRunStarted());
    EXPECT_EQ(Button("Start")->GetText(), Sl::GetValue("RESET"));
}

}  // namespace
}  // namespace rt::test
