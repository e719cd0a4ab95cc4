/*
 * Reports points to the score panel of the real play scene and reads back the totals, the goal
 * progress and the text of the best score. Where a test looks at goal progress, it picks the goal
 * before loading the scene, then calls AddScore. Goal progress lives in the user data and not in
 * the panel, so the two can differ, as they do after a negative report.
 */
#include "gameplay/ScorePanel.h"

#include "PlayScene.h"
#include "platform/ui/Text.h"

namespace rt::test {
namespace {

class Scoring : public PlayScene {
protected:
    ScorePanel& Panel() { return *Game::Instanse->ScorePanel(); }
    std::string BestText() { return Panel().GetGameObject().FindChild("Best")->GetComponent<Text>()->GetText(); }
};

TEST_F(Scoring, ReportsAddUpByKindAndStopAtZero) {
    UseGoal(GoalType::Score, true);
    Load();
    const struct {
        int amount;
        ScoreType type;
        int total, subtotal;
        float progress;
    } steps[] = {
        {30, ScoreType::Regular, 30, 30, 30},
        {-50, ScoreType::Regular, 0, 0, -20},  // progress takes the amount before clamping
        {100, ScoreType::Air, 100, 100, 80},
        {400, ScoreType::BoneBreak, 500, 400, 480},
        {-450, ScoreType::Air, 50, 0, 30},
    };
    // The rows share one panel and build on each other. Before the last row the total is 500, made
    // of 100 Air and 400 BoneBreak; taking 450 off leaves 50 in total, while the Air subtotal
    // stops at 0 and progress goes from 480 to 30.
    for (const auto& s : steps) {
        Panel().AddScore(s.amount, s.type, "", false);
        EXPECT_EQ(Panel().Score(), s.total) << s.amount;
        EXPECT_EQ(Panel().Scores(s.type), s.subtotal) << s.amount;
        EXPECT_FLOAT_EQ(GoalValue(), s.progress) << s.amount;
    }
    EXPECT_EQ(Panel().BestScore(), 500) << "the best follows the highest total";
}

TEST_F(Scoring, DisabledPanelIgnoresReportsAndGoalProgress) {
    UseGoal(GoalType::Score, true);
    Load();
    Panel().AddScore(200, ScoreType::Flip, "flip", true);
    // Points from before the switch stay in the total and in the progress; the 500 reported
    // afterwards must reach neither.
    Panel().SetIsDisabled(true);
    Panel().AddScore(500, ScoreType::Regular, "", false);
    EXPECT_EQ(Panel().Score(), 200);
    EXPECT_EQ(Panel().Scores(ScoreType::Regular), 0);
    EXPECT_FLOAT_EQ(GoalValue(), 200);
}

TEST_F(Scoring, OnlyScoreGoalsTakeThePoints) {
    UseGoal(GoalType::Flips, true);
    Load();
    Panel().AddScore(300, ScoreType::Regular, "", false);
    EXPECT_FLOAT_EQ(GoalValue(), 0);
}

TEST_F(Scoring, ScoreWithoutVehicleCountsWhenNoVehicleIsChosen) {
    UseGoal(GoalType::ScoreWithoutVehicle, true);
    Load();
    Panel().AddScore(120, ScoreType::Regular, "", false);
    EXPECT_FLOAT_EQ(GoalValue(), 120);
}

TEST_F(Scoring, BestTextChangesOnlyWhenTheTotalPassesTheRecord) {
    // The record has to be stored before Load, because the text is expected to show 250 as soon as
    // the scene is up.
    UserData::SetAndSaveLevelRecord("Simple Stairs", 250);
    Load();
    const std::string atStart = BestText();
    EXPECT_NE(atStart.find("250"), std::string::npos) << atStart;
    Panel().AddScore(250, ScoreType::Regular, "", false);
    EXPECT_EQ(BestText(), atStart) << "equal to the record is not past it";
    Panel().AddScore(1, ScoreType::Regular, "", false);
    EXPECT_NE(BestText().find("251"), std::string::npos);
}

}  // namespace
}  // namespace rt::test
