#pragma once
// The results panel of a run: pays the run's coins, shows the points by kind with the counts
// behind them and the goal with its progress, pays a reached goal and brings in the next one.
#include "gameplay/RunResults.h"
#include "gameplay/ScorePanel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class CanvasGroup;
class DynamicText;
class Goal;
class Indicator;
class MyButton;
class Text;

struct StatsTexts {
    Ref<Text> Coins, Damage, AirTime, Flips, BoneBreaking, DismembermentText, Dismemberment, VehicleBreakingText,
        VehicleBreaking;
    void Fields(FieldVisitor& v) {
        v("Coins", Coins);
        v("Damage", Damage);
        v("AirTime", AirTime);
        v("Flips", Flips);
        v("BoneBreaking", BoneBreaking);
        v("DismembermentText", DismembermentText);
        v("Dismemberment", Dismemberment);
        v("VehicleBreakingText", VehicleBreakingText);
        v("VehicleBreaking", VehicleBreaking);
    }
};

class EndScreen : public Component {
    RT_COMPONENT(EndScreen)
public:
    // Coins of a run: the product in single precision, rounded half to even.
    static int EarnedCoins(int score);

    void Show(const RunResults& run, const ScorePanel::ScoreMap& scores, int score, const Goal* currentGoal,
              bool currentGoalCompleted, const Goal* newGoal, bool customLevel);
    // Coins paid by the last Show (0 for a custom level).
    int Earned() const { return _earned; }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ChangeGoal(const Goal* newGoal);
    void SlideButtonIn(GameObject& button, Vector3 from);

    Ref<GameObject> _goalPanel;
    Ref<Text> _goalText;
    Ref<DynamicText> _goalReward;
    Ref<CanvasGroup> _stats;
    Ref<MyButton> _restartButton, _menuButton, _editorButton;
    Ref<Indicator> _levelsIndicator;
    StatsTexts _statsTexts;
    int _earned = 0;
    EventHandle _restartHandle, _menuHandle, _editorHandle;
};

}  // namespace rt
