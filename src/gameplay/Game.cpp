/*
 * Sets up the play scene, starts the run and cleans up after it. Awake prepares the random seed,
 * poses and goal; Start then launches SetUp, which builds doll, level, props and vehicle under
 * this object before the controls slide in. StartSimulation releases the doll and vehicle, and
 * CollectResults gathers the figures of the run. The player's choices are static, so they carry
 * over to the next load of the scene. Without a camera follower the object is a mere hub through
 * which other code reaches the coins and panels.
 */
#include "gameplay/Game.h"

#include <chrono>

#include "app/App.h"
#include "audio/MusicManager.h"
#include "camera/CameraFollow.h"
#include "gameplay/DynamicText.h"
#include "gameplay/EndScreen.h"
#include "gameplay/GameScene.h"
#include "gameplay/GoalPanel.h"
#include "gameplay/ItemIcons.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "gameplay/ScorePanel.h"
#include "gameplay/goals/Goal.h"
#include "hazards/PropPlaceholder.h"
#include "localization/Sl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/Vehicle.h"
#include "replay/ReplayManager.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/Indicator.h"
#include "ui/Loading.h"
#include "ui/MyButton.h"
#include "ui/ShopWindow.h"

namespace rt {

RT_REGISTER_COMPONENT(Game)

Game* Game::Instanse = nullptr;
std::string Game::_dollName;
int Game::_poseIndex = 0;
std::string Game::_vehicleName;
// No value means nothing has been chosen yet. Otherwise there is one name per prop spot, in the
// level's order, with an empty name for a bare spot.
std::optional<std::vector<std::string>> Game::_propNames;
bool Game::_isManualMode = false;
float Game::_lastTime = 0;
std::optional<uint32_t> Game::_seed;

namespace {

constexpr float kOffScreen = 500;
constexpr int kReplayFramerate = 15;
// The desktop keys beside the touch controls, named by their key caps.
std::string KeysHint() {
    const auto V = [](const char* key) { return Sl::GetValue(key); };
    return "[Space] " + V("START") + "   [A/D \u2190/\u2192] " + V("BRAKE") + "/" + V("GAS") + "\n[E] " + V("EJECT") +
           "   [R] " + V("RESET") + "   [Esc] " + V("PauseDialog");
}

}  // namespace

using namespace gamescene;


// ---------------------------------------------------------------------------------------------
// Selections and lookups

void Game::ClearSelections() {
    // The doll's name and the seed are left alone, so the chosen doll survives a trip to the menu.
    _poseIndex = 0;
    _isManualMode = false;
    _propNames.reset();
    _vehicleName.clear();
}

Game::Game() = default;
Game::~Game() = default;

void Game::SetScorePanel(rt::ScorePanel* panel) { _scorePanel = panel; }
void Game::SetReplayManager(rt::ReplayManager* manager) { _replayManager = manager; }

// The panel's Value is the target of its count, so the total is right even while the digits are
// still running. Without a panel the saved total is used.
int Game::Coins() const { return _coins ? _coins->Value() : App::UserData().Coins.Value(); }

// Takes the new total, not a difference, so callers add to Coins() themselves. The save is
// immediate while the display counts up to it.
void Game::SetCoins(int coins) {
    if (_coins) _coins->SetValue(coins);
    App::UserData().Coins.SetAndSave(coins);
}

bool Game::IsRunStarted() const { return _doll && _doll->IsSimulating(); }

int Game::CoinsEarned() const { return _endScreen ? _endScreen->Earned() : 0; }

// Works without a doll or a vehicle; their fields then keep the defaults of RunResults. canTear
// depends on the doll having a blood template, and together with hasVehicle it decides which rows
// EndScreen shows.
RunResults Game::CollectResults() const {
    RunResults r;
    if (_doll) {
        r.airTime = _doll->TotalAirTime();
        r.flips = _doll->TotalFlipCount();
        r.boneBreaks = _doll->TotalBoneBreaksCount();
        r.brokenBones = _doll->BrokenBones();
        r.tornParts = _doll->TearedParts();
        r.canTear = _doll->TearBloodTemplate() != nullptr;
        r.meters = _doll->TotalMeters();
        r.alive = _doll->IsAlive();
    }
    r.hasVehicle = _vehicle != nullptr;
    if (_vehicle) r.brokenVehicleParts = _vehicle->GetBrokenPartsCount();
    return r;
}

void Game::Fields(FieldVisitor& v) {
    v("_cameraFollow", _cameraFollow);
    v("_replayManager", _replayManager);
    v("_scorePanel", _scorePanel);
    v("_coins", _coins);
    v("_goalPanel", _goalPanel);
    v("_endScreen", _endScreen);
    v("_window", _window);
    v("_freeCoinsWindow", _freeCoinsWindow);
    v("_vehiclesIndicator", _vehiclesIndicator);
    v("_propsIndicator", _propsIndicator);
    v("_dollsIndicator", _dollsIndicator);
    v("_floor", _floor);
    v("_tip", _tip);
    v("_powerBar", _powerBar);
    v("_playButton", _playButton);
    v("_ejectButton", _ejectButton);
    v("_prevPoseButton", _prevPoseButton);
    v("_nextPoseButton", _nextPoseButton);
    v("_dollsButton", _dollsButton);
    v("_propsButton", _propsButton);
    v("_vehiclesButton", _vehiclesButton);
    v("_modeButton", _modeButton);
    v("_gasButton", _gasButton);
    v("_brakeButton", _brakeButton);
    v("_freeCoinsButton", _freeCoinsButton);
    v("_pauseButton", _pauseButton);
    v("_replayButton", _replayButton);
    v("_propsTitle", _propsTitle);
    v("_autoIcon", _autoIcon);
    v("_manualIcon", _manualIcon);
    v("_lockIcon", _lockIcon);
    v("_countdownText", _countdownText);
    v("_overlay", _overlay);
    v("_fireworksSound", _fireworksSound);
    v("_parallaxBack", _parallaxBack);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Game::Awake() {
    // Set ahead of the hub test, because a hub exists to be reached through this pointer.
    Instanse = this;
    // A controller not wired to a play-scene layout (scenes built in code) is only the hub that
    // scoring, goals and recording reach; it builds nothing.
    _isHub = !_cameraFollow;
    if (_isHub) return;
    _audioSource = GetComponent<AudioSource>();
    if (_tip) _tipAlpha = _tip->GetColor().a;
    if (_countdownText) _countdownScale = _countdownText->GetTransform().LocalScale();
    App::Init();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Without a fixed seed, the milliseconds of the clock modulo 1000 are used, so a time ending
    // in 4567 ms gives seed 567. A fixed seed makes the random sequence repeatable.
    Random::InitState(
        _seed.value_or(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000)));
    for (GameObject* go : Resources::LoadAll("Poses/NoVehicle/"))
        if (auto* pose = go->GetComponent<DollPose>()) _poses.push_back(pose);
    if (!App::CustomLevel()) {
        const int index = App::UserData().GoalIndex.Value();
        const auto& goals = App::Goals();
        // An index past the end means that all goals are done: with 40 goals, index 40 gives null,
        // which EndScreen shows as completed. The pointer refers into the list itself, so the list
        // must stay in place while the scene lives.
        _goal = index >= 0 && index < static_cast<int>(goals.size()) ? &goals[index] : nullptr;
        _goalIndexBefore = index;
    }
    // The time scale is global, so a value left by a paused or slowed scene could otherwise carry
    // over into this one.
    Time::SetTimeScale(1);
    ShopWindow::SetIconMaker(RenderItemIcon);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    // The first doll is only a fallback; a name chosen earlier is still in the static and must not
    // be overwritten.
    if (_dollName.empty() && !App::DollNames().empty()) _dollName = App::DollNames().front();
    _isManualModeOpened = UserData::GetItemBuyStatus(kManualModeItem);
    SetActive(_lockIcon, !_isManualModeOpened);
}

void Game::Start() {
    if (!_isHub) StartRoutine(SetUp());
}

// Returns null when the path has no prefab, and callers then leave that part of the scene out. New
// objects become children of this one, where SetUp also looks for a doll or level already in
// place.
GameObject* Game::CreateUnder(const std::string& path) {
    GameObject* prefab = Resources::Load(path);
    if (!prefab) return nullptr;
    return Instantiate(*prefab, &GetGameObject());
}

Routine Game::SetUp() {
    SetActive(_countdownText, false);
    SetActive(_overlay, false);
    SetActive(_endScreen, false);
    SetActive(_replayButton, false);
    SetActive(_freeCoinsButton, true);

    // Character.
    _doll = GetGameObject().GetComponentInChildren<rt::Doll>();
    // A doll that is already a child of this object takes precedence over the chosen name, and the
    // level below follows the same rule.
    if (!_doll) {
        if (GameObject* go = CreateUnder("Dolls/" + _dollName)) _doll = go->GetComponent<rt::Doll>();
    }
    if (_doll && _cameraFollow) {
        _cameraFollow->SetTarget(_doll->TransformToFollow());
        _cameraFollow->SetIsFollowTarget(true);
    }

    // Level.
    _level = GetGameObject().GetComponentInChildren<rt::Level>();
    if (!_level) {
        std::string name = App::CurrentLevelName();
        if (name.empty() && !App::LevelNames().empty()) name = App::LevelNames().front();
        // BuildCustom may be unset. A custom level then falls through to the prefab named by the
        // current level.
        if (App::CustomLevel() && rt::Level::BuildCustom)
            _level = rt::Level::BuildCustom(*App::CustomLevel(), GameObject::Find("floor"), &GetGameObject());
        else if (GameObject* go = CreateUnder("Levels/" + name))
            _level = go->GetComponent<rt::Level>();
    }
    if (_level) _level->SetPropPlaceholdersVisibility(false);
    if (_parallaxBack) _parallaxBack->SetActive(true);

    Camera* cam = _cameraFollow ? _cameraFollow->Camera() : nullptr;
    App::SetLevelColors(cam, _level ? &_level->GetGameObject() : nullptr);
    if (_overlay && cam) {
        const Color back = cam->BackgroundColor();
        // Read after SetLevelColors, which receives the same camera, so the overlay matches the
        // level's background. Only the overlay's own alpha is kept.
        _overlay->SetColor({back.r, back.g, back.b, _overlay->GetColor().a});
    }

    // Props on the level's spots.
    const size_t spots = _level ? _level->PropPlaceholders().size() : 0;
    // Names chosen for another number of spots cannot be matched up, so they are dropped: three
    // names on a level with two spots become two empty ones. _props gets the same size, so one
    // index serves both lists and the placeholders.
    if (!_propNames || _propNames->size() != spots) _propNames = std::vector<std::string>(spots);
    _props.assign(spots, nullptr);
    for (size_t i = 0; i < spots; ++i)
        if (!(*_propNames)[i].empty()) CreateProp(static_cast<int>(i), (*_propNames)[i]);
    if (spots == 0 && _propsButton) {
        _propsButton->SetIsEnabled(false);
        Transform& t = _propsButton->GetTransform();
        // SlideSelectionButtons brings this button in with the others, so disabling it is not
        // enough to hide it. Moving it down 500 units before the slide takes it out of view.
        t.SetPosition(t.Position() - Vector3{0, kOffScreen, 0});
    }

    if (!_vehicleName.empty()) {
        if (GameObject* go = CreateUnder("Vehicles/" + _vehicleName)) _vehicle = go->GetComponent<rt::Vehicle>();
    }

    if (_playButton) _playButton->SetText(Sl::GetValue("START"));
    if (_tip) _tip->SetText(Sl::GetValue("PlayTip") + "\n" + KeysHint());
    SetActive(_ejectButton, false);
    WireControls();
    ShowModeIcons();
    // NextPose steps forward by one, so stepping back first makes it apply the remembered pose:
    // index 2 goes to 1 and back to 2.
    --_poseIndex;
    NextPose();
    if (_scorePanel) {
        _scorePanel->ClearScore();
        _scorePanel->SetBestScore(UserData::GetLevelRecord(_level ? _level->Name() : ""));
    }
    if (_window) _window->Init(20);
    if (_cameraFollow) _cameraFollow->SetPositionToTarget();
    _setUpDone = true;

    co_await EndOfFrame();
    co_await BringInUi();
}

Routine Game::BringInUi() {
    // In manual mode the pedals take the place of the play button and tip. DollOnBreakHolders
    // brings the button back once the doll comes loose.
    if (_isManualMode) {
        SetActive(_playButton, false);
        SetActive(_tip, false);
    } else if (GameObject* play = Go(_playButton)) {
        App::TweenFromRight(*play, true);
    }
    SlideSelectionButtons(true, true);
    if (GameObject* mode = Go(_modeButton)) {
        // The choice between automatic and manual driving means nothing without a vehicle.
        if (_vehicle) App::TweenFromBottom(*mode, true);
        else mode->SetActive(false);
    }
    for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton}) {
        if (!*b) continue;
        if (_isManualMode) App::TweenFromBottom((*b)->GetGameObject(), true);
        else (*b)->GetGameObject().SetActive(false);
    }
    if (_scorePanel) App::TweenFromRight(_scorePanel->GetGameObject(), true);
    if (_coins) App::TweenFromLeft(_coins->GetGameObject(), true);
    if (_pauseButton) App::TweenFromLeft(_pauseButton->GetGameObject(), true);
    if (!_isManualMode) ShowTip();
    // Clear shows the saved total at once, where SetValue would count up to it from 0.
    if (_coins) _coins->Clear(App::UserData().Coins.Value());
    RefreshBadges();
    if (!App::CustomLevel() && _goalPanel) _goalPanel->ShowAndHide(Loading::FadeTime(), 2, _goal);
    co_return;
}

void Game::RefreshBadges() {
    if (_vehiclesIndicator) _vehiclesIndicator->SetValue(App::GetAvailableVehiclesCount());
    if (_propsIndicator) _propsIndicator->SetValue(App::GetAvailablePropsCount());
    if (_dollsIndicator) _dollsIndicator->SetValue(App::GetAvailableDollsCount());
}

void Game::OpenFreeCoins() {
    if (IsRunStarted() || !_freeCoinsWindow) return;
    // Held as a Ref so that the callback can tell whether the button still exists when it runs.
    Ref<MyButton> button = _freeCoinsButton;
    _freeCoinsWindow->Show([this, button] {
        if (button) App::TweenToLeft(button->GetGameObject());
        RefreshBadges();
    });
}

void Game::SlideSelectionButtons(bool in, bool withDelay) {
    for (const Ref<MyButton>* b : {&_prevPoseButton, &_nextPoseButton, &_dollsButton, &_propsButton, &_vehiclesButton}) {
        if (!*b) continue;
        GameObject& go = (*b)->GetGameObject();
        // Buttons already hidden are left out, so they are not animated a second time.
        if (in) App::TweenFromBottom(go, withDelay);
        else if (go.ActiveSelf()) App::TweenToBottom(go);
    }
}

void Game::KillSelectionSlides() {
    for (const Ref<MyButton>* b : {&_prevPoseButton, &_nextPoseButton, &_dollsButton, &_propsButton, &_vehiclesButton})
        if (*b) Tweens::Kill(&(*b)->GetTransform(), true);
}

// The range test covers the placeholders and _props alike, since SetUp gives both the same size.
// An earlier prop in the slot is not destroyed here, only its pointer is replaced, so the caller
// must remove it first.
void Game::CreateProp(int index, const std::string& name) {
    if (!_level || index < 0 || index >= static_cast<int>(_level->PropPlaceholders().size())) return;
    GameObject* go = CreateUnder("Props/" + name);
    if (!go) return;
    go->GetTransform().SetPosition(_level->PropPlaceholders()[index]->GetTransform().Position());
    go->SetName("prop" + std::to_string(index));
    _props[index] = go;
}

// The handlers are registered under this object, which lets DetachDoll remove them without the
// individual handles. Detach before _doll changes, or the old doll keeps calling here.
void Game::AttachDoll() {
    if (!_doll) return;
    _doll->MoveStart.Add(this, &Game::DollOnMoveStart);
    _doll->MoveEnd.Add(this, &Game::DollOnMoveEnd);
    _doll->BreakHolders.Add(this, &Game::DollOnBreakHolders);
}

void Game::DetachDoll() {
    if (!_doll) return;
    _doll->MoveStart.RemoveAll(this);
    _doll->MoveEnd.RemoveAll(this);
    _doll->BreakHolders.RemoveAll(this);
}

// ---------------------------------------------------------------------------------------------
// Start of a run

void Game::StartSimulation(float powerRange) {
    // The test on a started run also keeps the holder force below from being raised twice for the
    // same doll.
    if (!_doll || IsRunStarted()) return;
    if (_playButton) _playButton->SetText(Sl::GetValue("RESET"));
    // Recording begins before the doll and vehicle are released, so that the replay includes the
    // start of their motion.
    if (_replayManager) _replayManager->StartRecord(App::CustomLevel().get(), kReplayFramerate, 0);
    // The vehicle's share is added to the doll's own force, so 100 and 50 would hold up to 150. It
    // is set before StartSimulate so that the doll enters the run with it.
    if (_vehicle) _doll->SetHoldersBreakForce(_doll->HoldersBreakForce() + _vehicle->AddDollHoldersBreakForce());
    _doll->StartSimulate(powerRange);
    if (_vehicle && _ejectButton) App::TweenFromLeft(_ejectButton->GetGameObject(), false);
    if (_level) _level->Spawn();
    if (_vehicle) _vehicle->StartSimulate(powerRange, _isManualMode);
    StartDismount.Invoke();
    if (!App::CustomLevel()) UserData::AddStatistics(StatisticsName::StartsCount, 1);
    if (_vehicle && _modeButton && _modeButton->GetGameObject().ActiveSelf()) App::TweenToBottom(_modeButton->GetGameObject());
    SlideSelectionButtons(false, false);
    if (_freeCoinsButton && _freeCoinsButton->GetGameObject().ActiveSelf()) App::TweenToLeft(_freeCoinsButton->GetGameObject());
}

void Game::DollOnBreakHolders() {
    // Once the doll is off the vehicle there is nothing left to eject from, whichever way the
    // holders broke.
    if (_ejectButton && _ejectButton->GetGameObject().ActiveSelf()) App::TweenToLeft(_ejectButton->GetGameObject());
    if (!_isManualMode) return;
    for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
        if (*b && (*b)->GetGameObject().ActiveSelf()) App::TweenToBottom((*b)->GetGameObject());
    SetDismountPower(0);
    // BringInUi hid this button in manual mode. StartSimulation has since given it the RESET text,
    // so it comes in as the way to end the run.
    if (GameObject* play = Go(_playButton)) App::TweenFromRight(*play, false);
}

// ---------------------------------------------------------------------------------------------
// Leaving the scene

void Game::OnDestroy() {
    if (_isHub) {
        // Cleared only if it still points here, since another Game may have registered itself
        // before this one is destroyed.
        if (Instanse == this) Instanse = nullptr;
        return;
    }
    // Progress of a run that did not complete is dropped.
    App::UserData().GoalValue.Revert();
    // Doll, window, level and buttons hold callbacks into this object and may be destroyed after
    // it, so they are all unhooked first.
    DetachDoll();
    if (_window) _window->ElementClick.Clear();
    if (_level) _level->PropPlaceholderClick.Clear();
    for (const Ref<MyButton>* b : {&_playButton, &_ejectButton, &_prevPoseButton, &_nextPoseButton, &_dollsButton,
                                   &_propsButton, &_vehiclesButton, &_modeButton, &_gasButton, &_brakeButton,
                                   &_freeCoinsButton, &_pauseButton, &_replayButton})
        if (*b) (*b)->RemoveAllListeners();
    const float now = Time::RealTime();
    // Counts from _lastTime, which is static and so is not reset with a new Game object. From
    // 100.0 to 165.7 adds 65 s, as the cast drops the fraction.
    const int seconds = static_cast<int>(now - _lastTime);
    auto& played = App::UserData().PlayedTime;
    played.SetAndSave(played.Value() + seconds);
    _lastTime = now;
    if (Instanse == this) Instanse = nullptr;
}

}  // namespace rt
