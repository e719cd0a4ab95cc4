// The end of a run: the countdown once the character rests, then results, record, goal, statistics
// and the hand-off to the end screen and the replay scene.
#include "app/App.h"
#include "camera/CameraFollow.h"
#include "gameplay/EndScreen.h"
#include "gameplay/Game.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "gameplay/ScorePanel.h"
#include "gameplay/goals/Goal.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "localization/Sl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ragdoll/Doll.h"
#include "replay/ReplayManager.h"
#include "ui/MyButton.h"

namespace rt {

namespace {

// With three steps of 0.75 s, "3" appears 0.75 s after the character rests, "2" at 1.5 s and "1"
// at 2.25 s. The run counts as completed as soon as "1" shows, and the results follow at 3 s.
constexpr int kCountdownSteps = 3;
constexpr float kStep = 0.75f;

void SlideAway(GameObject& go, float dx) {
    Transform& t = go.GetTransform();
    Ref<GameObject> ref(&go);
    // The object is switched off only after the slide, through a Ref in case it was destroyed
    // meanwhile.
    Tweens::Move(t, t.Position() + Vector3{dx, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// Sorts breaks by the start of the part's name, so every name beginning with "arm" adds to
// BrokenArms, and "foot" counts towards the legs. Parts that match nothing are left out here but
// still belong to the total in StoreStatistics.
void AddBrokenBones(const std::map<std::string, int>& bones) {
    for (const auto& [part, breaks] : bones) {
        StatisticsName stat;
        if (part == "head") stat = StatisticsName::BrokenHead;
        else if (part.rfind("spine", 0) == 0) stat = StatisticsName::BrokenSpine;
        else if (part.rfind("arm", 0) == 0) stat = StatisticsName::BrokenArms;
        else if (part.rfind("leg", 0) == 0 || part.rfind("foot", 0) == 0) stat = StatisticsName::BrokenLegs;
        else continue;
        UserData::AddStatistics(stat, breaks);
    }
}

// Keeps a maximum: with 5 stored, a 3 changes nothing and a 7 replaces it.
void RaiseTo(StatisticsName stat, int value) {
    if (UserData::GetStatistics(stat) < value) UserData::SetStatistics(stat, value);
}

}  // namespace

void Game::DollOnMoveStart() {
    // Once the run is completed the countdown text carries the result, so late movement must not
    // hide it.
    if (_completed) return;
    if (_countdown) StopRoutine(_countdown);
    _countdown = {};
    if (_countdownText && _countdownText->GetGameObject().ActiveSelf()) _countdownText->GetGameObject().SetActive(false);
}

void Game::DollOnMoveEnd() {
    if (_completed) return;
    // A second rest replaces the running countdown, so two of them can never complete the same
    // run.
    if (_countdown) StopRoutine(_countdown);
    _countdown = StartRoutine(EndCountDown(kCountdownSteps));
}

Routine Game::EndCountDown(int amount) {
    co_await Wait(kStep);
    for (int i = 0; i < amount; ++i) {
        if (_countdownText) {
            Text& text = *_countdownText;
            text.SetText(std::to_string(amount - i));
            Tweens::Scale(text.GetTransform(), _countdownScale, 0.35f).From(Vector3::Zero()).SetEase(Ease::OutBack);
            text.GetGameObject().SetActive(true);
        }
        // There is no wait after the last number, so movement during "1" can no longer cancel the
        // end.
        if (i < amount - 1) co_await Wait(kStep);
    }
    // Dropped before the results, so that nothing stops this routine through the handle while it
    // still has them to show.
    _countdown = {};
    CompleteRun();
    co_await Wait(kStep);
    co_await ShowResults();
}

void Game::CompleteRun() {
    // Set first, because DollOnMoveStart and DollOnMoveEnd check it and must not touch the
    // countdown from here on.
    _completed = true;
    if (_scorePanel) _scorePanel->SetIsDisabled(true);
    if (_doll) _doll->SetUseSlowMo(false);
    if (_freeCoinsButton) _freeCoinsButton->GetGameObject().SetActive(false);
    if (!_goal || !_doll) return;
    auto& value = App::UserData().GoalValue;
    // These two goal types add to their stored sum here, before ShowResults checks the goal: 120
    // stored and 30 travelled gives 150. A ScoreAlive goal gains nothing if the character died.
    if (_goal->Type() == GoalType::Meters) value.Set(value.Value() + _doll->TotalMeters());
    if (_goal->Type() == GoalType::ScoreAlive && _doll->IsAlive() && _scorePanel)
        value.Set(value.Value() + static_cast<float>(_scorePanel->Score()));
}

Routine Game::ShowResults() {
    const int score = _scorePanel ? _scorePanel->Score() : 0;
    const std::string levelName = _level ? _level->Name() : "";
    if (_countdownText) {
        Text& text = *_countdownText;
        // The countdown text is reused for the result, and the longer words need a smaller font:
        // size 100 becomes 40.
        text.SetFontSize(static_cast<float>(Mathf::RoundToInt(text.FontSize() * 0.4f)));
        Transform& t = text.GetTransform();
        t.SetLocalScale(Vector3::Zero());
        const int best = _scorePanel ? _scorePanel->BestScore() : 0;
        // Strictly greater, so equalling the record is not a new one.
        if (best > UserData::GetLevelRecord(levelName)) {
            text.SetText(Sl::GetValue("LEVEL RECORD"));
            UserData::SetAndSaveLevelRecord(levelName, best);
            // Started as a routine of its own, because its loop has no end and awaiting it would
            // hold up the results.
            StartRoutine(FireWorks());
        } else {
            text.SetText(Sl::GetValue("DISMOUNT COMPLETED"));
        }
        Tweens::LocalMove(t, t.LocalPosition() + Vector3{0, 150, 0}, 0.5f).SetEase(Ease::OutBack);
        Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
    if (_overlay) {
        SpriteRenderer* overlay = _overlay.Get();
        overlay->GetGameObject().SetActive(true);
        // The overlay's own colour is kept as the target, and only its alpha starts from zero, so
        // the scene decides how dark it gets.
        const Color c = overlay->GetColor();
        overlay->SetColor({c.r, c.g, c.b, 0});
        Tween::To(overlay, "color", [overlay] { return overlay->GetColor(); }, [overlay](Color v) { overlay->SetColor(v); },
                  c, 0.5f)
            .SetEase(Ease::Linear);
    }
    if (_playButton) SlideAway(_playButton->GetGameObject(), 500);
    if (_powerBar) SlideAway(_powerBar->GetGameObject(), 500);

    const RunResults run = CollectResults();
    const ScorePanel::ScoreMap scores = _scorePanel ? _scorePanel->Scores() : ScorePanel::ScoreMap{};
    if (App::CustomLevel()) {
        // Custom levels have no goal and leave goal progress and statistics untouched.
        if (_endScreen) _endScreen->Show(run, scores, score, nullptr, false, nullptr, true);
    } else {
        const rt::Goal* newGoal = nullptr;
        // Checked before the index advances; _goal keeps pointing at the finished goal, which the
        // end screen receives along with the next one.
        _goalReached = _goal && _goal->CheckForComplete();
        if (_goalReached) {
            auto& index = App::UserData().GoalIndex;
            index.SetAndSave(index.Value() + 1);
            const auto& goals = App::Goals();
            // Null after the last goal: with ten goals, index 9 becomes 10, which is past the
            // list.
            newGoal = index.Value() < static_cast<int>(goals.size()) ? &goals[index.Value()] : nullptr;
        }
        // Shown before GoalValue is cleared below, so the progress of this run is still stored at
        // this point.
        if (_endScreen) _endScreen->Show(run, scores, score, _goal, _goalReached, newGoal, false);
        StoreStatistics(run, score);
        // One-run goals and reached goals start from nothing; a cumulative goal keeps its sum.
        auto& value = App::UserData().GoalValue;
        if (_goalReached || !_goal || _goal->InOneDismount()) value.Set(0);
        value.Save();
    }
    if (_pauseButton) App::TweenToLeft(_pauseButton->GetGameObject());
    if (_ejectButton && _ejectButton->GetGameObject().ActiveSelf()) App::TweenToLeft(_ejectButton->GetGameObject());
    // The recording is closed and handed to App, which outlives this scene, so the replay scene
    // can pick it up.
    if (_replayManager) App::Replay() = _replayManager->StopRecord();
    HandOverReplay(score);
    if (_isManualMode)
        for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
            if (*b && (*b)->GetGameObject().ActiveSelf()) App::TweenToBottom((*b)->GetGameObject());
    RunCompleted.Invoke();
    co_await Wait(Random::Range(0.5f, 1.0f));
    // Offered once the replay scene exists in this build.
    if (_replayButton && SceneManager::Exists("Replay")) App::TweenFromRight(_replayButton->GetGameObject(), false);
}

void Game::StoreStatistics(const RunResults& run, int score) {
    // Most figures are kept twice, as a running sum through AddStatistics and as the best single
    // run through RaiseTo.
    RaiseTo(StatisticsName::BestScore, score);
    UserData::AddStatistics(StatisticsName::BrokenBones, run.boneBreaks);
    RaiseTo(StatisticsName::MaxBrokenBones, run.boneBreaks);
    AddBrokenBones(run.brokenBones);
    if (run.hasVehicle) UserData::AddStatistics(StatisticsName::BrokenVehicleParts, run.brokenVehicleParts);
    UserData::AddStatistics(StatisticsName::FlipsCount, run.flips);
    RaiseTo(StatisticsName::MaxFlipsCount, run.flips);
    // Rounded before it is added, so the sum grows by whole numbers: 2.4 counts as 2.
    const int air = Mathf::RoundToInt(run.airTime);
    UserData::AddStatistics(StatisticsName::AirTime, air);
    RaiseTo(StatisticsName::MaxAirTime, air);
    UserData::AddStatistics(StatisticsName::TotalDismemberments, static_cast<int>(run.tornParts.size()));
}

void Game::HandOverReplay(int score) {
    // Records the choices that made up this run, character, pose, vehicle and props, so they stay
    // available after the scene is left.
    auto data = std::make_shared<DismountData>();
    data->Time = DateTime::Now();
    data->DollName = _dollName;
    data->LevelName = _level ? _level->Name() : "";
    data->PoseIndex = _poseIndex;
    data->VehicleName = _vehicleName;
    // Unset prop names leave the list empty.
    if (_propNames)
        for (const std::string& n : *_propNames) data->PropNames.emplace_back(n);
    data->Score = score;
    if (_level && !_level->Spawners().empty()) data->SpawnedIds = Level::SpawnIds();
    App::ReplayData() = data;
}

Routine Game::FireWorks() {
    ParticleElement* effect = ParticlesManager::Get("FireWorks");
    // Without the particle effect the routine ends at once, and no sound is played either.
    if (!effect) co_return;
    for (;;) {
        // One value places both sound and sight: -0.5 pans half to the left and puts the burst 5
        // units left of the camera.
        const float p = Random::Range(-1.0f, 1.0f);
        const float v = Random::Range(-7.0f, 7.0f);
        const float s = Random::Range(0.5f, 1.0f);
        const int n = Random::Range(1, 4);
        if (App::UserData().Sound.Value() && _audioSource && _fireworksSound) {
            _audioSource->SetPanStereo(p);
            // Stronger bursts sound deeper as well as louder: s of 0.5 gives pitch 1, and s of 1
            // gives 0.625.
            _audioSource->SetPitch(1 - 0.75f * (s - 0.5f));
            _audioSource->PlayOneShot(_fireworksSound.Shared(), s);
        }
        // Read anew for each burst, so the fireworks stay in view if the camera moves.
        const Vector3 cam = _cameraFollow ? _cameraFollow->GetTransform().Position() : Vector3{};
        for (int i = 0; i < n; ++i)
            effect->Emit({cam.x + 10 * p, cam.y + v, cam.z + 20}, 0, s + Random::Range(-0.25f, 0.25f));
        co_await Wait(Random::Range(0.5f, 1.5f));
    }
}

}  // namespace rt
