/*
 * Follows a run from the moment the character rests to what is stored afterwards. DollOnMoveEnd
 * starts a countdown and DollOnMoveStart cancels it; when the count is through, the run is
 * completed, the score is closed, and coins, record and goal progress are written. Most tests call
 * these two methods and AddScore directly instead of launching, so score and timing are exact. The
 * waits after completion give the end screen time to pay out.
 */
#include "PlayScene.h"
#include "gameplay/EndScreen.h"
#include "gameplay/ScorePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rt::test {
namespace {

class EndOfRun : public PlayScene {
protected:
    static std::string CountdownText() {
        GameObject* go = GameObject::Find("Canvas/Countdown");
        return go ? go->GetComponent<Text>()->GetText() : "";
    }
};

TEST(EarnedCoins, AreThreePercentRoundedHalfToEven) {
    const struct {
        // 50 points give 1.5 and round up to 2, but 150 give 4.5 and round down to 4: a half goes
        // to the even neighbour. 3333 give 99.99, hence 100.
        int score, coins;
    } cases[] = {{0, 0}, {50, 2}, {150, 4}, {250, 8}, {1000, 30}, {3333, 100}};
    for (const auto& c : cases) EXPECT_EQ(EndScreen::EarnedCoins(c.score), c.coins) << c.score;
}

TEST_F(EndOfRun, CountdownRestartsAfterMovementAndCompletesAFullCountAfterTheLastRest) {
    Game& game = Load();
    game.DollOnMoveEnd();
    // The digits are read well inside their turns: 3 after 0.8 seconds, 2 after 1.55 and, in the
    // second count, 1 after 2.3, when the run is already completed.
    Seconds(0.8f);
    EXPECT_EQ(CountdownText(), "3");
    Seconds(0.75f);
    EXPECT_EQ(CountdownText(), "2");
    game.DollOnMoveStart();
    EXPECT_EQ(GameObject::Find("Canvas/Countdown"), nullptr) << "a twitch hides the countdown";
    Seconds(3);
    EXPECT_FALSE(game.IsCompleted()) << "a cancelled countdown does not go on";
    game.DollOnMoveEnd();
    Seconds(0.8f);
    EXPECT_EQ(CountdownText(), "3") << "restarted from the beginning";
    Seconds(1.5f);
    EXPECT_EQ(CountdownText(), "1");
    EXPECT_TRUE(game.IsCompleted()) << "completed right after the last digit";
    game.DollOnMoveStart();
    game.DollOnMoveEnd();
    EXPECT_TRUE(game.IsCompleted());
}

TEST_F(EndOfRun, PointsAfterCompletionAreIgnoredAndTheRunPaysItsCoins) {
    // A goal about flips is not advanced by points, so no reward mixes into the coins counted
    // below.
    UseGoal(GoalType::Flips, false);
    Game& game = Load();
    const int coinsBefore = App::UserData().Coins.Value();
    game.ScorePanel()->AddScore(250, ScoreType::Regular, "", false);
    game.DollOnMoveEnd();
    Seconds(2.3f);
    ASSERT_TRUE(game.IsCompleted());
    game.ScorePanel()->AddScore(1000, ScoreType::Regular, "", false);
    EXPECT_EQ(game.ScorePanel()->Score(), 250);
    Seconds(2);
    // 3 percent of 250 is 7.5, which rounds to the even 8. The 1000 points added too late would
    // have brought 30 more.
    EXPECT_EQ(game.CoinsEarned(), 8);
    EXPECT_EQ(App::UserData().Coins.Value(), coinsBefore + 8) << "stored at once";
    EXPECT_EQ(UserData::GetLevelRecord("Simple Stairs"), 250);
    EXPECT_EQ(CountdownText(), Sl::GetValue("LEVEL RECORD"));
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::BestScore), 250);

}

TEST_F(EndOfRun, ALaunchedRunEndsByItselfAndHandsItsRecordingToTheReplayScene) {
    Game& game = Load();
    game.NextPose();
    game.StartSimulation(1);
    // Runs in steps of one second and gives up after 60, so a character that never rests fails the
    // test instead of hanging it.
    for (int s = 0; s < 60 && !game.IsCompleted(); ++s) Seconds(1);
    ASSERT_TRUE(game.IsCompleted()) << "the character comes to rest and the countdown ends the run";
    Seconds(2);
    ASSERT_NE(App::Replay(), nullptr);
    ASSERT_NE(App::ReplayData(), nullptr);
    EXPECT_EQ(App::ReplayData()->LevelName, "Simple Stairs");
    EXPECT_EQ(App::ReplayData()->PoseIndex, 1);
    EXPECT_EQ(App::ReplayData()->Score, game.ScorePanel()->Score());
    EXPECT_GT(game.ScorePanel()->Score(), 0);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::StartsCount), 1);
}

TEST_F(EndOfRun, ARunEqualToTheRecordIsNoNewRecord) {
    UserData::SetAndSaveLevelRecord("Simple Stairs", 300);
    Game& game = Load();
    // Exactly the stored 300: a record has to be beaten, not matched.
    game.ScorePanel()->AddScore(300, ScoreType::Regular, "", false);
    game.DollOnMoveEnd();
    Seconds(4);
    EXPECT_EQ(CountdownText(), Sl::GetValue("DISMOUNT COMPLETED"));
}

TEST_F(EndOfRun, GoalProgressIsKeptOnlyForCumulativeGoals) {
    const struct {
        GoalType type;
        bool once;
        int score;
        float progressAfter;
        bool advances;
    } cases[] = {
        {GoalType::Score, true, 100, 0, false},    // one-run goal not reached: starts again
        {GoalType::Score, false, 100, 100, false}, // cumulative goal keeps its sum
        {GoalType::Score, true, 99999, 0, true},   // reached: the next goal comes up
    };
    for (const auto& c : cases) {
        const Goal& goal = UseGoal(c.type, c.once);
        // Index and coins are read after the goal is chosen and afresh for each case, because the
        // cases share one set of user data and the last one moves the index on.
        const int index = App::UserData().GoalIndex.Value();
        const int coins = App::UserData().Coins.Value();
        App::UserData().GoalValue.SetAndSave(0);
        Game& game = Load();
        game.ScorePanel()->AddScore(c.score, ScoreType::Regular, "", false);
        game.DollOnMoveEnd();
        Seconds(6);
        ASSERT_TRUE(game.IsCompleted());
        EXPECT_EQ(App::UserData().GoalValue.GetFromFile(), c.progressAfter) << goal.Description();
        EXPECT_EQ(App::UserData().GoalIndex.GetFromFile(), index + (c.advances ? 1 : 0)) << goal.Description();
        // The coins for the score are paid in every case, the reward only with a reached goal: 100
        // points without it add just 3.
        const int expectedCoins = coins + EndScreen::EarnedCoins(c.score) + (c.advances ? goal.Reward() : 0);
        EXPECT_EQ(App::UserData().Coins.GetFromFile(), expectedCoins) << goal.Description();
    }
}

TEST_F(EndOfRun, ACumulativeGoalKeepsItsSumOverTwoRuns) {
    UseGoal(GoalType::Score, false);
    App::UserData().GoalValue.SetAndSave(0);
    // The value is set to 0 once, before the loop, so the second run has to build on the stored
    // 300 and end at 600.
    for (int run = 1; run <= 2; ++run) {
        Game& game = Load();
        game.ScorePanel()->AddScore(300, ScoreType::Regular, "", false);
        game.DollOnMoveEnd();
        Seconds(4);
        ASSERT_TRUE(game.IsCompleted());
        EXPECT_FLOAT_EQ(App::UserData().GoalValue.GetFromFile(), 300.0f * run);
    }
}

TEST_F(EndOfRun, WithEveryGoalDoneTheEndScreenSaysSoAndPaysNoReward) {
    // An index equal to the number of goals is one past the last, which stands for all goals done.
    App::UserData().GoalIndex.SetAndSave(static_cast<int>(App::Goals().size()));
    Game& game = Load();
    EXPECT_EQ(game.Goal(), nullptr);
    game.DollOnMoveEnd();
    Seconds(4);
    GameObject* text = GameObject::Find("Canvas/EndScreen/Goal/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->GetText(), Sl::GetValue("GoalsCompleted"));
    EXPECT_EQ(GameObject::Find("Canvas/EndScreen/Goal/Reward/Value"), nullptr) << "no reward on show";
    EXPECT_EQ(App::UserData().GoalValue.GetFromFile(), 0);
}

TEST_F(EndOfRun, LeavingBeforeTheEndDropsTheRunsProgress) {
    UseGoal(GoalType::Score, false);
    App::UserData().GoalValue.SetAndSave(40);
    Game& game = Load();
    game.ScorePanel()->AddScore(500, ScoreType::Regular, "", false);
    // The live value already counts this run, 40 + 500, but it is not stored until the run
    // completes. Loading the scene again returns to the stored 40.
    EXPECT_FLOAT_EQ(GoalValue(), 540);
    _engine->LoadSceneNow("Game");
    Frames(2);
    EXPECT_FLOAT_EQ(GoalValue(), 40);
}

}  // namespace
}  // namespace rt::test
