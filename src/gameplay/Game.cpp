#include "gameplay/Game.h"

#include <chrono>

#include "app/App.h"
#include "camera/CameraFollow.h"
#include "gameplay/DynamicText.h"
#include "gameplay/EndScreen.h"
#include "gameplay/GoalPanel.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "gameplay/ScorePanel.h"
#include "gameplay/goals/Goal.h"
#include "hazards/PropPlaceholder.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/Vehicle.h"
#include "replay/ReplayManager.h"
#include "audio/MusicManager.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/Indicator.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"
#include "ui/ScrollElement.h"
#include "ui/ShopWindow.h"

namespace rt {

RT_REGISTER_COMPONENT(Game)

Game* Game::Instanse = nullptr;
std::string Game::_dollName;
int Game::_poseIndex = 0;
std::string Game::_vehicleName;
std::optional<std::vector<std::string>> Game::_propNames;
bool Game::_isManualMode = false;
float Game::_lastTime = 0;
std::optional<uint32_t> Game::_seed;

namespace {

constexpr const char* kManualModeItem = "Manual Mode";
constexpr float kOffScreen = 500;
// The desktop keys beside the touch controls, named by their key caps.
std::string KeysHint() {
    const auto V = [](const char* key) { return Sl::GetValue(key); };
    return "[Space] " + V("START") + "   [A/D \u2190/\u2192] " + V("BRAKE") + "/" + V("GAS") + "\n[E] " + V("EJECT") +
           "   [R] " + V("RESET") + "   [Esc] " + V("PauseDialog");
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetActive(const Ref<T>& c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
template <class T>
bool IsShown(const Ref<T>& c) {
    return c && c->GetGameObject().ActiveInHierarchy();
}
template <class T>
GameObject* Go(const Ref<T>& c) {
    return c ? &c->GetGameObject() : nullptr;
}
Vector2 ScreenPoint(const GameObject* go) {
    if (!go) return {};
    const Vector3 p = go->GetTransform().Position();
    return {p.x, p.y};
}
// The menu scene does not exist in every build; the play scene stands in for it.
std::string MenuScene() { return SceneManager::Exists("Menu") ? "Menu" : "Game"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selections and lookups

void Game::ClearSelections() {
    _poseIndex = 0;
    _isManualMode = false;
    _propNames.reset();
    _vehicleName.clear();
}

Game::Game() = default;
Game::~Game() = default;

void Game::SetScorePanel(rt::ScorePanel* panel) { _scorePanel = panel; }
void Game::SetReplayManager(rt::ReplayManager* manager) { _replayManager = manager; }

int Game::Coins() const { return _coins ? _coins->Value() : App::UserData().Coins.Value(); }

void Game::SetCoins(int coins) {
    if (_coins) _coins->SetValue(coins);
    App::UserData().Coins.SetAndSave(coins);
}

bool Game::IsRunStarted() const { return _doll && _doll->IsSimulating(); }

int Game::CoinsEarned() const { return _endScreen ? _endScreen->Earned() : 0; }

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
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Game::Awake() {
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
    Random::InitState(
        _seed.value_or(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000)));
    for (GameObject* go : Resources::LoadAll("Poses/NoVehicle/"))
        if (auto* pose = go->GetComponent<DollPose>()) _poses.push_back(pose);
    if (!App::CustomLevel()) {
        const int index = App::UserData().GoalIndex.Value();
        const auto& goals = App::Goals();
        _goal = index >= 0 && index < static_cast<int>(goals.size()) ? &goals[index] : nullptr;
        _goalIndexBefore = index;
    }
    Time::SetTimeScale(1);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    if (_dollName.empty() && !App::DollNames().empty()) _dollName = App::DollNames().front();
    _isManualModeOpened = UserData::GetItemBuyStatus(kManualModeItem);
    SetActive(_lockIcon, !_isManualModeOpened);
}

void Game::Start() {
    if (!_isHub) StartRoutine(SetUp());
}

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
        if (App::CustomLevel() && rt::Level::BuildCustom)
            _level = rt::Level::BuildCustom(*App::CustomLevel(), GameObject::Find("floor"), &GetGameObject());
        else if (GameObject* go = CreateUnder("Levels/" + name))
            _level = go->GetComponent<rt::Level>();
    }
    if (_level) _level->SetPropPlaceholdersVisibility(false);

    Camera* cam = _cameraFollow ? _cameraFollow->Camera() : nullptr;
    App::SetLevelColors(cam, _level ? &_level->GetGameObject() : nullptr);
    if (_overlay && cam) {
        const Color back = cam->BackgroundColor();
        _overlay->SetColor({back.r, back.g, back.b, _overlay->GetColor().a});
    }

    // Props on the level's spots.
    const size_t spots = _level ? _level->PropPlaceholders().size() : 0;
    if (!_propNames || _propNames->size() != spots) _propNames = std::vector<std::string>(spots);
    _props.assign(spots, nullptr);
    for (size_t i = 0; i < spots; ++i)
        if (!(*_propNames)[i].empty()) CreateProp(static_cast<int>(i), (*_propNames)[i]);
    if (spots == 0 && _propsButton) {
        _propsButton->SetIsEnabled(false);
        Transform& t = _propsButton->GetTransform();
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
    if (_isManualMode) {
        SetActive(_playButton, false);
        SetActive(_tip, false);
    } else if (GameObject* play = Go(_playButton)) {
        App::TweenFromRight(*play, true);
    }
    SlideSelectionButtons(true, true);
    if (GameObject* mode = Go(_modeButton)) {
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
        if (in) App::TweenFromBottom(go, withDelay);
        else if (go.ActiveSelf()) App::TweenToBottom(go);
    }
}

void Game::KillSelectionSlides() {
    for (const Ref<MyButton>* b : {&_prevPoseButton, &_nextPoseButton, &_dollsButton, &_propsButton, &_vehiclesButton})
        if (*b) Tweens::Kill(&(*b)->GetTransform(), true);
}

void Game::CreateProp(int index, const std::string& name) {
    if (!_level || index < 0 || index >= static_cast<int>(_level->PropPlaceholders().size())) return;
    GameObject* go = CreateUnder("Props/" + name);
    if (!go) return;
    go->GetTransform().SetPosition(_level->PropPlaceholders()[index]->GetTransform().Position());
    go->SetName("prop" + std::to_string(index));
    _props[index] = go;
}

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
// Controls

void Game::WireControls() {
    const auto click = [this](const Ref<MyButton>& b, void (Game::*m)()) {
        if (b) b->AddOnClickListener([this, m] { (this->*m)(); });
    };
    if (_playButton) {
        _playButton->AddOnDownListener([this] { PlayDown(); });
        _playButton->AddOnEnterListener([this] { PlayEnter(); });
        _playButton->AddOnExitListener([this] { PlayExit(); });
        _playButton->AddOnUpListener([this] { _playHeld = false; });
    }
    click(_playButton, &Game::PlayClick);
    if (_ejectButton) _ejectButton->AddOnDownListener([this] { EjectDown(); });
    click(_prevPoseButton, &Game::PrevPose);
    click(_nextPoseButton, &Game::NextPose);
    if (_propsButton)
        _propsButton->AddOnClickListener([this] {
            if (!IsRunStarted() && !_propsMode) EnterPropsMode();
        });
    if (_vehiclesButton)
        _vehiclesButton->AddOnClickListener([this] {
            if (!IsRunStarted() && _window) _window->Show(WindowType::Vehicles, ScreenPoint(Go(_vehiclesButton)));
        });
    if (_dollsButton)
        _dollsButton->AddOnClickListener([this] {
            if (!IsRunStarted() && _window) _window->Show(WindowType::Doll, ScreenPoint(Go(_dollsButton)));
        });
    click(_pauseButton, &Game::PauseClick);
    click(_freeCoinsButton, &Game::OpenFreeCoins);
    if (_replayButton) _replayButton->AddOnClickListener([] { Loading::Load("Replay"); });
    click(_modeButton, &Game::OnModeClick);
    if (_gasButton) {
        _gasButton->AddOnDownListener([this] { GasDown(); });
        _gasButton->AddOnUpListener([this] { GasUp(); });
    }
    if (_brakeButton) {
        _brakeButton->AddOnDownListener([this] { BrakeDown(); });
        _brakeButton->AddOnUpListener([this] { BrakeUp(); });
    }
    if (_level) _level->PropPlaceholderClick.Add([this](PropPlaceholder& spot) { OnPropPlaceholderClick(spot); });
    if (_window) _window->ElementClick.Add([this](WindowType t, ScrollElement& e) { WindowOnElementClick(t, e); });
    AttachDoll();
}

void Game::PlayDown() {
    _playHeld = true;
    if (_propsMode || IsRunStarted()) return;
    SwingPowerBar();
    HideTip();
}

void Game::PlayEnter() {
    if (!_playHeld || _propsMode || IsRunStarted() || !_powerBar) return;
    if (!Tweens::IsTweening(_powerBar.Get())) SwingPowerBar();
}

void Game::PlayExit() {
    if (_propsMode || IsRunStarted()) return;
    StopPowerBar();
}

void Game::PlayClick() {
    _playHeld = false;
    if (_propsMode) {
        LeavePropsMode();
        return;
    }
    if (!IsRunStarted()) {
        const float power = _powerBar ? _powerBar->Value() : 1.0f;
        if (_powerBar) Tweens::Kill(_powerBar.Get());
        StartSimulation(power);
        return;
    }
    ReloadScene();
}

void Game::ReloadScene() {
    KillSelectionSlides();
    Time::SetTimeScale(1);
    Loading::Load("Game");
}

void Game::SwingPowerBar() {
    if (!_powerBar) return;
    rt::PowerBar* bar = _powerBar.Get();
    Tweens::Kill(bar);
    bar->SetValue(0);
    Tween::To(bar, "Value", [bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, 1.0f, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(-1, LoopType::Yoyo);
}

void Game::StopPowerBar() {
    if (!_powerBar) return;
    Tweens::Kill(_powerBar.Get());
    _powerBar->SetValue(0);
}

void Game::EjectDown() {
    if (_doll) _doll->Eject();
}

void Game::GasDown() {
    if (!IsRunStarted()) StartSimulation(1);
    // The vehicle's throttle comes with the vehicles' own controls.
}

void Game::GasUp() {}
void Game::BrakeDown() {}
void Game::BrakeUp() {}

void Game::Update() {
    if (!_setUpDone) return;
    HandleKeys();
}

// The keyboard drives the same handlers as the buttons, and only while the button is on screen.
void Game::HandleKeys() {
    if (MessageBox::IsShowing() || Loading::IsVisible()) return;
    if (_freeCoinsWindow && _freeCoinsWindow->IsVisible()) {
        if (Input::GetKeyDown(KeyCode::Escape)) _freeCoinsWindow->Hide();
        return;
    }
    const auto usable = [](const Ref<MyButton>& b) { return IsShown(b) && b->IsEnabled(); };
    if (usable(_playButton)) {
        if (Input::GetKeyDown(KeyCode::Space)) {
            PlayDown();
        } else if (Input::GetKeyUp(KeyCode::Space)) {
            PlayClick();
        }
    }
    const bool gas = Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D);
    const bool gasUp = Input::GetKeyUp(KeyCode::RightArrow) || Input::GetKeyUp(KeyCode::D);
    const bool brake = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A);
    const bool brakeUp = Input::GetKeyUp(KeyCode::LeftArrow) || Input::GetKeyUp(KeyCode::A);
    if (usable(_gasButton)) {
        if (gas) GasDown();
        if (gasUp) GasUp();
    }
    if (usable(_brakeButton)) {
        if (brake) BrakeDown();
        if (brakeUp) BrakeUp();
    }
    if (!IsRunStarted() && !_propsMode && !(_window && _window->IsVisible())) {
        if (usable(_prevPoseButton) && brake && !usable(_brakeButton)) PrevPose();
        if (usable(_nextPoseButton) && gas && !usable(_gasButton)) NextPose();
    }
    if (usable(_ejectButton) && Input::GetKeyDown(KeyCode::E)) EjectDown();
    if (Input::GetKeyDown(KeyCode::R) && IsRunStarted()) ReloadScene();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (_window && _window->IsVisible()) _window->Hide();
        else if (usable(_pauseButton)) PauseClick();
    }
}

// ---------------------------------------------------------------------------------------------
// Poses, props mode, shop choices

const std::vector<DollPose*>& Game::CurrentPoses() const { return _poses; }

int Game::PoseCount() const { return static_cast<int>(CurrentPoses().size()); }

void Game::NextPose() {
    if (IsRunStarted()) return;
    const int n = PoseCount();
    ++_poseIndex;
    if (_poseIndex >= n) _poseIndex = 0;
    SetPose();
}

void Game::PrevPose() {
    if (IsRunStarted()) return;
    const int n = PoseCount();
    --_poseIndex;
    if (_poseIndex < 0) _poseIndex = n > 0 ? n - 1 : 0;
    SetPose();
}

void Game::SetPose() {
    const auto& poses = CurrentPoses();
    if (!_doll || _poseIndex < 0 || _poseIndex >= static_cast<int>(poses.size())) return;
    poses[_poseIndex]->Set(*_doll);
}

void Game::EnterPropsMode() {
    _propsMode = true;
    if (_playButton) _playButton->SetIsEnabled(false);
    if (_level) _level->SetPropPlaceholdersVisibility(true);
    if (_cameraFollow && _level) {
        rt::CameraFollow* cf = _cameraFollow.Get();
        cf->SetIsFollowTarget(false);
        Transform& t = cf->GetTransform();
        const Vector2 view = _level->CameraPropsPosition();
        Ref<MyButton> play = _playButton;
        Tweens::Move(t, {view.x, view.y, t.Position().z}, 0.75f).SetEase(Ease::OutExpo).OnComplete([play] {
            if (play) play->SetIsEnabled(true);
        });
        Tween::To(cf, "OrthoSize", [cf] { return cf->OrthoSize(); }, [cf](float s) { cf->SetOrthoSize(s); },
                  _level->CameraPropsOrtho(), 0.75f)
            .SetEase(Ease::OutExpo);
    }
    SlideSelectionButtons(false, false);
    if (_propsTitle) App::TweenFromBottom(*_propsTitle, false);
    if (_playButton) _playButton->SetText(Sl::GetValue("DONE"));
    if (_vehicle) {
        if (GameObject* mode = Go(_modeButton)) App::TweenToBottom(*mode);
        if (_isManualMode) {
            if (GameObject* play = Go(_playButton)) App::TweenFromRight(*play, false);
            for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
                if (*b) App::TweenToBottom((*b)->GetGameObject());
            return;
        }
    }
    HideTip();
}

void Game::LeavePropsMode() {
    _propsMode = false;
    if (_level) _level->SetPropPlaceholdersVisibility(false);
    if (_cameraFollow) {
        Tweens::Kill(_cameraFollow.Get());
        Tweens::Kill(&_cameraFollow->GetTransform());
        _cameraFollow->SetIsFollowTarget(true);
    }
    SlideSelectionButtons(true, false);
    if (_propsTitle) App::TweenToBottom(*_propsTitle);
    if (_playButton) _playButton->SetText(Sl::GetValue("START"));
    if (_vehicle) {
        if (GameObject* mode = Go(_modeButton)) App::TweenFromBottom(*mode, false);
        if (_isManualMode) {
            if (GameObject* play = Go(_playButton)) App::TweenToRight(*play);
            for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
                if (*b) App::TweenFromBottom((*b)->GetGameObject(), false);
        }
    }
}

void Game::OnPropPlaceholderClick(PropPlaceholder& spot) {
    if (!_window || _window->IsVisible()) return;
    _propPlaceholder = &spot;
    Vector2 at = ScreenPoint(&spot.GetGameObject());
    if (Camera* cam = _cameraFollow ? _cameraFollow->Camera() : nullptr) {
        const Vector3 s = cam->WorldToScreenPoint(spot.GetTransform().Position());
        at = {s.x, s.y};
    }
    _window->Show(WindowType::Props, at);
}

void Game::WindowOnElementClick(WindowType windowType, ScrollElement& element) {
    SelectWindowElement(windowType, element.Name());
}

void Game::SelectWindowElement(WindowType windowType, const std::string& name) {
    switch (windowType) {
        case WindowType::Doll:
            if (name != _dollName) {
                DetachDoll();
                if (_doll) Destroy(&_doll->GetGameObject());
                _doll = nullptr;
                _dollName = name;
                if (GameObject* go = CreateUnder("Dolls/" + name)) _doll = go->GetComponent<rt::Doll>();
                if (_doll && _cameraFollow) {
                    _cameraFollow->SetTarget(_doll->TransformToFollow());
                    _cameraFollow->SetIsFollowTarget(true);
                }
                --_poseIndex;
                NextPose();
                AttachDoll();
            }
            break;
        case WindowType::Vehicles:
            if (name != _vehicleName && !(name == "None" && _vehicleName.empty())) {
                if (_vehicle) Destroy(&_vehicle->GetGameObject());
                _vehicle = nullptr;
                if (name == "None") {
                    _vehicleName.clear();
                    if (_isManualMode) ChangeManualMode();
                } else {
                    _vehicleName = name;
                    if (GameObject* go = CreateUnder("Vehicles/" + name)) _vehicle = go->GetComponent<rt::Vehicle>();
                }
                SetActive(_modeButton, _vehicle != nullptr);
                _poseIndex = -1;
                NextPose();
            }
            break;
        case WindowType::Props:
            if (_propPlaceholder && _propNames) {
                const int i = _propPlaceholder->Index();
                if (i >= 0 && i < static_cast<int>(_propNames->size()) && name != (*_propNames)[i]) {
                    if (_props[i]) Destroy(_props[i].Get());
                    _props[i] = nullptr;
                    (*_propNames)[i] = name;
                    CreateProp(i, name);
                }
            }
            break;
    }
    if (_window) _window->Hide();
}

// ---------------------------------------------------------------------------------------------
// Manual mode, tip, pause

void Game::OnModeClick() {
    if (_isManualModeOpened) {
        ChangeManualMode();
        return;
    }
    const std::string price = "<color=#CCAA00>" + std::to_string(App::MANUAL_MODE_PRICE) + "</color>";
    if (Coins() < App::MANUAL_MODE_PRICE) {
        MessageBox::Show(FormatText(Sl::GetValue("NotEnoughMoneyForManual"), {price}));
        return;
    }
    MessageBoxConfig config;
    config.SetCancelButton(true).SetOkAction([this](const std::string&) { BuyManualMode(); });
    MessageBox::Show(FormatText(Sl::GetValue("BuyManualDialog"), {price}), config);
}

void Game::BuyManualMode() {
    if (Coins() < App::MANUAL_MODE_PRICE) return;
    SetCoins(Coins() - App::MANUAL_MODE_PRICE);
    UserData::SetAndSaveItemBuyStatus(kManualModeItem, true);
    _isManualModeOpened = true;
    SetActive(_lockIcon, false);
}

void Game::ShowModeIcons() {
    // The switch shows the mode it switches to.
    SetActive(_autoIcon, _isManualMode);
    SetActive(_manualIcon, !_isManualMode);
}

void Game::ChangeManualMode() {
    _isManualMode = !_isManualMode;
    if (_modeButton) {
        MyButton* mode = _modeButton.Get();
        mode->SetIsEnabled(false);
        Transform& t = mode->GetTransform();
        Ref<MyButton> ref = _modeButton;
        Tweens::Scale(t, 0.0f, 0.25f).SetUpdate(TweenUpdate::Unscaled).OnComplete([this, ref] {
            if (!ref) return;
            ShowModeIcons();
            Tweens::Scale(ref->GetTransform(), 1.0f, 0.5f)
                .SetEase(Ease::OutBack)
                .SetUpdate(TweenUpdate::Unscaled)
                .OnComplete([ref] {
                    if (ref) ref->SetIsEnabled(true);
                });
        });
    } else {
        ShowModeIcons();
    }
    if (_isManualMode) {
        HideTip();
        if (GameObject* play = Go(_playButton)) App::TweenToRight(*play);
        for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
            if (*b) App::TweenFromBottom((*b)->GetGameObject(), false);
    } else {
        ShowTip();
        if (GameObject* play = Go(_playButton)) App::TweenFromRight(*play, false);
        for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
            if (*b && (*b)->GetGameObject().ActiveSelf()) App::TweenToBottom((*b)->GetGameObject());
    }
}

void Game::ShowTip() {
    if (!_tip) return;
    Text* tip = _tip.Get();
    Tweens::Kill(tip);
    tip->GetGameObject().SetActive(true);
    const float alpha = _tipAlpha;
    Color c = tip->GetColor();
    c.a = 0;
    tip->SetColor(c);
    UiTweens::Fade(*tip, alpha, 0.5f).SetEase(Ease::Linear).SetDelay(Loading::FadeTime()).SetUpdate(TweenUpdate::Unscaled);
}

void Game::HideTip() {
    if (!_tip) return;
    Text* tip = _tip.Get();
    Tweens::Kill(tip);
    Ref<Text> ref = _tip;
    const float alpha = _tipAlpha;
    UiTweens::Fade(*tip, 0, 0.25f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Unscaled).OnComplete([ref, alpha] {
        if (!ref) return;
        ref->GetGameObject().SetActive(false);
        Color c = ref->GetColor();
        c.a = alpha;
        ref->SetColor(c);
    });
}

void Game::PauseClick() {
    const float scale = Time::TimeScale();
    if (scale != 1.0f && scale != 0.2f) return;
    if (MessageBox::IsShowing()) return;
    _pausedTimeScale = scale;
    Time::SetTimeScale(0);
    MessageBoxConfig config;
    config.SetOkButtonText(Sl::GetValue("Resume"))
        .SetCancelButton(true)
        .SetCancelButtonText(Sl::GetValue("ToMenu"))
        .SetOkAction([scale](const std::string&) { Time::SetTimeScale(scale); })
        .SetCancelAction([scale](const std::string&) {
            Time::SetTimeScale(scale);
            ClearSelections();
            Loading::Load(MenuScene());
        });
    if (App::CustomLevel()) {
        config.SetAdditionalButton(true)
            .SetAdditionalButtonText(Sl::GetValue("Editor"))
            .SetAdditionalAction([](const std::string&) { Loading::Load("LevelEditor"); });
    }
    MessageBox::Show(Sl::GetValue("PauseDialog"), config);
}

void Game::CompleteGoal() {
    if (_goal) App::UserData().GoalValue.Set(9999999);
}

// ---------------------------------------------------------------------------------------------
// Start of a run

void Game::StartSimulation(float powerRange) {
    if (!_doll || IsRunStarted()) return;
    if (_playButton) _playButton->SetText(Sl::GetValue("RESET"));
    if (_vehicle) _doll->SetHoldersBreakForce(_doll->HoldersBreakForce() + _vehicle->AddDollHoldersBreakForce());
    _doll->StartSimulate(powerRange);
    if (_vehicle && _ejectButton) App::TweenFromLeft(_ejectButton->GetGameObject(), false);
    StartDismount.Invoke();
    if (!App::CustomLevel()) UserData::AddStatistics(StatisticsName::StartsCount, 1);
    if (_vehicle && _modeButton && _modeButton->GetGameObject().ActiveSelf()) App::TweenToBottom(_modeButton->GetGameObject());
    SlideSelectionButtons(false, false);
    if (_freeCoinsButton && _freeCoinsButton->GetGameObject().ActiveSelf()) App::TweenToLeft(_freeCoinsButton->GetGameObject());
}

void Game::DollOnBreakHolders() {
    if (_ejectButton && _ejectButton->GetGameObject().ActiveSelf()) App::TweenToLeft(_ejectButton->GetGameObject());
    if (!_isManualMode) return;
    for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
        if (*b && (*b)->GetGameObject().ActiveSelf()) App::TweenToBottom((*b)->GetGameObject());
    if (GameObject* play = Go(_playButton)) App::TweenFromRight(*play, false);
}

// ---------------------------------------------------------------------------------------------
// Leaving the scene

void Game::OnDestroy() {
    if (_isHub) {
        if (Instanse == this) Instanse = nullptr;
        return;
    }
    // Progress of a run that did not complete is dropped.
    App::UserData().GoalValue.Revert();
    DetachDoll();
    if (_window) _window->ElementClick.Clear();
    if (_level) _level->PropPlaceholderClick.Clear();
    for (const Ref<MyButton>* b : {&_playButton, &_ejectButton, &_prevPoseButton, &_nextPoseButton, &_dollsButton,
                                   &_propsButton, &_vehiclesButton, &_modeButton, &_gasButton, &_brakeButton,
                                   &_freeCoinsButton, &_pauseButton, &_replayButton})
        if (*b) (*b)->RemoveAllListeners();
    const float now = Time::RealTime();
    const int seconds = static_cast<int>(now - _lastTime);
    auto& played = App::UserData().PlayedTime;
    played.SetAndSave(played.Value() + seconds);
    _lastTime = now;
    if (Instanse == this) Instanse = nullptr;
}

}  // namespace rt
