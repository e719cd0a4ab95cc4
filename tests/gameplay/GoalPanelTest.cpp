/*
 * Checks the panel that shows the current goal at the start of a scene: it slides in with text and
 * reward, and is gone a few seconds later. Progress appears only for goals that add up over runs.
 */
#include "PlayScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rt::test {
namespace {

class GoalPanels : public PlayScene {
protected:
    // Looked up anew on each call, because the panel comes and goes; null means it is not on show.
    static GameObject* Panel() { return GameObject::Find("Canvas/GoalPanel/Panel"); }
};

TEST_F(GoalPanels, TheCurrentGoalDropsInWithItsProgressStaysAWhileAndLeaves) {
    const Goal& goal = UseGoal(GoalType::Flips, false);
    App::UserData().GoalValue.SetAndSave(1);
    Load();
    Seconds(1);
    ASSERT_NE(Panel(), nullptr);
    const std::string text = Panel()->FindChild("Text")->GetComponent<Text>()->GetText();
    EXPECT_EQ(text, goal.Description() + "\n(1 / " + std::to_string(goal.Amount()) + ")");
    EXPECT_EQ(Panel()->FindChild("Reward/Value")->GetComponent<Text>()->GetText(), std::to_string(goal.Reward()));
    Seconds(3);
    EXPECT_EQ(Panel(), nullptr) << "gone after its two seconds";
}

TEST_F(GoalPanels, AOneRunGoalShowsNoProgressAndNoGoalShowsNothing) {
    const Goal& goal = UseGoal(GoalType::Air, true);
    Load();
    Seconds(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->FindChild("Text")->GetComponent<Text>()->GetText(), goal.Description());
    // One past the last goal, so there is none left to show.
    App::UserData().GoalIndex.SetAndSave(static_cast<int>(App::Goals().size()));
    Load();
    Seconds(1);
    EXPECT_EQ(Panel(), nullptr);
}

}  // namespace
}  // namespace rt::test
