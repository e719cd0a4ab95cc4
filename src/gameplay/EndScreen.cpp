/*
 * Fills and animates the results panel at the end of a run. Show pays the run's coins through
 * Game, writes the score lines, presents the goal and slides the buttons in; a custom level pays
 * nothing and hides the goal. If the goal was reached, Show also starts ChangeGoal, a timed
 * routine that pays the reward and swaps in the next goal. The button listeners are added in Start
 * and removed in OnDestroy.
 */
#include "gameplay/EndScreen.h"

#include "app/App.h"
#include "gameplay/DynamicText.h"
#include "gameplay/Game.h"
#include "gameplay/goals/Goal.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/Indicator.h"
#include "ui/Loading.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(EndScreen)

namespace {

void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(const Ref<Text>& t, bool on) {
    if (t) t->GetGameObject().SetActive(on);
}
std::string Num(int n) { return std::to_string(n); }

}  // namespace

void EndScreen::Fields(FieldVisitor& v) {
    v("_goalPanel", _goalPanel);
    v("_goalText", _goalText);
    v("_goalReward", _goalReward);
    v("_stats", _stats);
    v("_restartButton", _restartButton);
    v("_menuButton", _menuButton);
    v("_editorButton", _editorButton);
    v("_levelsIndicator", _levelsIndicator);
    v("StatsTexts", _statsTexts);
}

int EndScreen::EarnedCoins(int score) { return Mathf::RoundToInt(0.03f * static_cast<float>(score)); }

void EndScreen::Start() {
    if (_restartButton) _restartHandle = _restartButton->AddOnClickListener([] { Loading::Load("Game"); });
    if (_menuButton)
        _menuHandle = _menuButton->AddOnClickListener([] {
            // The choices are static in Game and would otherwise outlast the scene. Restart skips
            // this call, so it rebuilds the same setup.
            Game::ClearSelections();
            Loading::Load("Menu");
        });
    if (_editorButton) _editorHandle = _editorButton->AddOnClickListener([] { Loading::Load("LevelEditor"); });
}

void EndScreen::OnDestroy() {
    if (_restartButton) _restartButton->RemoveOnClickListeners(_restartHandle);
    if (_menuButton) _menuButton->RemoveOnClickListeners(_menuHandle);
    if (_editorButton) _editorButton->RemoveOnClickListeners(_editorHandle);
    Tweens::KillOn(GetGameObject());
}

void EndScreen::Show(const RunResults& run, const ScorePanel::ScoreMap& scores, int score, const Goal* currentGoal,
                     bool currentGoalCompleted, const Goal* newGoal, bool customLevel) {
    GetGameObject().SetActive(true);
    // The screen was off, so its rectangles have not been laid out yet.
    Canvas::ForceUpdateCanvases();
    const auto sub = [&](ScoreType t) { return Num(scores[static_cast<int>(t)]); };
    const auto N = [](const char* key, int n) { return Sl::GetValue(key, n); };

    _earned = 0;
    if (customLevel) {
        SetText(_statsTexts.Coins, "--");
        if (_stats) {
            Transform& st = _stats->GetTransform();
            // The shift is added to the current position, so it must be applied once per screen.
            st.SetLocalPosition(st.LocalPosition() + Vector3{0, 75, 0});
        }
    } else {
        _earned = EarnedCoins(score);
        // Paid and saved before any animation starts, so leaving the screen early does not lose
        // the run's coins.
        if (Game* game = Game::Instanse) game->SetCoins(game->Coins() + _earned);
        SetText(_statsTexts.Coins, Num(_earned));
    }
    SetText(_statsTexts.Damage, sub(ScoreType::Regular));
    // Rounded once, so the printed number and the count given to the word lookup agree: 2.6 s
    // shows as 3.
    const int air = Mathf::RoundToInt(run.airTime);
    SetText(_statsTexts.AirTime, sub(ScoreType::Air) + " (~ " + Num(air) + " " + N("NSeconds", air) + ")");
    SetText(_statsTexts.Flips, sub(ScoreType::Flip) + " (" + Num(run.flips) + "  " + N("NFlips", run.flips) + ")");
    SetText(_statsTexts.BoneBreaking,
            sub(ScoreType::BoneBreak) + " (" + Num(run.boneBreaks) + " " + N("NTimes", run.boneBreaks) + ")");
    const int torn = static_cast<int>(run.tornParts.size());
    // Label and value are switched together, so a doll that cannot tear has no such row instead of
    // a row with 0.
    SetActive(_statsTexts.DismembermentText, run.canTear);
    SetActive(_statsTexts.Dismemberment, run.canTear);
    if (run.canTear)
        SetText(_statsTexts.Dismemberment, sub(ScoreType::Dismembered) + " (" + Num(torn) + " " + N("NParts", torn) + ")");
    SetActive(_statsTexts.VehicleBreakingText, run.hasVehicle);
    SetActive(_statsTexts.VehicleBreaking, run.hasVehicle);
    if (run.hasVehicle)
        SetText(_statsTexts.VehicleBreaking, sub(ScoreType::VehicleBreak) + " (" + Num(run.brokenVehicleParts) + " " +
                                                 N("NParts", run.brokenVehicleParts) + ")");

    if (_goalPanel) {
        if (customLevel) {
            _goalPanel->SetActive(false);
        } else {
            _goalPanel->SetActive(true);
            Transform& gt = _goalPanel->GetTransform();
            const Vector3 p = gt.LocalPosition();
            Tweens::LocalMove(gt, p, 0.5f).From(p + Vector3{0, 400, 0}).SetEase(Ease::OutBack);
            if (currentGoal) {
                SetText(_goalText, currentGoal->Description() + "\n" + currentGoal->GetAmountDescription());
                if (_goalReward) {
                    // Activation comes before Clear because DynamicText's Awake ends with
                    // Clear(0); if it ran afterwards, it would wipe the reward.
                    _goalReward->GetGameObject().SetActive(true);
                    _goalReward->Clear(currentGoal->Reward());
                }
            } else {
                SetText(_goalText, Sl::GetValue("GoalsCompleted"));
                if (_goalReward) _goalReward->GetGameObject().SetActive(false);
            }
        }
    }

    if (_stats) {
        // The fade waits 0.25 s, so without this the stats would show at their old alpha until it
        // begins.
        _stats->SetAlpha(0);
        UiTweens::Fade(*_stats, 1, 0.5f).SetDelay(0.25f).SetEase(Ease::OutExpo);
        Transform& st = _stats->GetTransform();
        const Vector3 scale = st.LocalScale();
        Tweens::Scale(st, scale, 0.5f).From(Vector3{5, 1, 1}).SetDelay(0.25f).SetEase(Ease::OutBack);
    }

    for (const Ref<MyButton>* b : {&_restartButton, &_menuButton})
        if (*b) SlideButtonIn((*b)->GetGameObject(), {0, -200, 0});
    if (_editorButton) {
        _editorButton->GetGameObject().SetActive(false);
        if (customLevel) SlideButtonIn(_editorButton->GetGameObject(), {-200, 0, 0});
    }
    if (_levelsIndicator) _levelsIndicator->SetValue(App::GetAvailableLevelsCount());
    if (currentGoalCompleted) StartRoutine(ChangeGoal(newGoal));
}

// Keeps the button inactive through the 0.65 s delay, so it can be neither seen nor pressed until
// it moves. The resting place is read before the tween shifts it, and the Ref lets the start
// callback skip a button destroyed meanwhile.
void EndScreen::SlideButtonIn(GameObject& button, Vector3 from) {
    button.SetActive(false);
    Transform& t = button.GetTransform();
    const Vector3 p = t.LocalPosition();
    Ref<GameObject> ref(&button);
    Tweens::LocalMove(t, p, Random::Range(0.35f, 0.5f))
        .From(p + from)
        .SetEase(Ease::OutBack)
        .SetDelay(0.65f)
        .OnStart([ref] {
            if (ref) ref->SetActive(true);
        });
}

// The first wait outlasts the panel's 0.5 s entrance, so the two animations do not compete. The
// reward is paid at 0.75 s, the panel folds at 2.25 s and reopens at 2.6 s. newGoal is read after
// the waits, so it must outlive the routine; null means no goal follows.
Routine EndScreen::ChangeGoal(const Goal* newGoal) {
    co_await Wait(0.75f);
    if (!_goalPanel) co_return;
    Transform& panel = _goalPanel->GetTransform();
    const Color textColor = _goalText ? _goalText->GetColor() : Color::White();
    Tweens::Scale(panel, 1.25f, 0.5f).SetEase(Ease::OutBack);
    if (_goalText)
        Tween::To(_goalText.Get(), "color", [t = _goalText] { return t ? t->GetColor() : Color::White(); },
                  [t = _goalText](Color c) {
                      if (t) t->SetColor(c);
                  },
                  Color{0.5f, 0.8f, 0.5f, 1}, 0.5f)
            .SetEase(Ease::OutBack);
    if (_goalReward) {
        // The payment has to be read before SetValue(0), which replaces the target at once
        // although the digits take time to run down.
        if (Game* game = Game::Instanse) game->SetCoins(game->Coins() + _goalReward->Value());
        _goalReward->SetValue(0);
    }
    if (_levelsIndicator) _levelsIndicator->SetValue(App::GetAvailableLevelsCount());
    co_await Wait(1.5f);
    // With a next goal the panel shrinks to a sliver 0.001 wide, to be opened again below. Without
    // one it goes to 0 and stays closed.
    Tweens::Scale(panel, Vector3{newGoal ? 0.001f : 0.0f, 1.25f, 1.25f}, 0.35f).SetEase(Ease::InExpo);
    if (!newGoal) co_return;
    co_await Wait(0.35f);
    Tweens::Scale(panel, 1.25f, 0.35f).SetEase(Ease::OutExpo);
    if (_goalText) {
        // Killing the tint first keeps it from painting over the restored color.
        Tweens::Kill(_goalText.Get());
        _goalText->SetColor(textColor);
        _goalText->SetText(newGoal->Description());
    }
    if (_goalReward) _goalReward->Clear(newGoal->Reward());
}

}  // namespace rt
