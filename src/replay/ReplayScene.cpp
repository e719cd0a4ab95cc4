/*
 * Rebuilds the recorded scene from the replay and its description, then lets the user play, scrub,
 * slow down, save or export it. Awake creates the objects and hands the replay to the manager;
 * Start launches a routine that wires the controls and leaves the replay paused on its first
 * frame. From then on Update keeps the slider and the play state in step with the manager. Pausing
 * means a time scale of 0 while the animation still counts as playing; _playing and _speedIndex
 * hold what the time scale must return to after scrubbing.
 */
#include "replay/ReplayScene.h"

#include <algorithm>

#include "app/App.h"
#include "audio/MusicManager.h"
#include "camera/CameraFollow.h"
#include "gameplay/Level.h"
#include "hazards/PropPlaceholder.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ragdoll/AngularVelocity.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/Vehicle.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayVideoExport.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(ReplayScene)

ReplayScene* ReplayScene::Instanse = nullptr;

namespace {

// Holding rewind or fast-forward plays at this time scale; rewinding takes back twice the frame.
constexpr float SCRUB_TIME_SCALE = 4;
constexpr float REWIND_FACTOR = -2;
// How far the hidden panel and the save button of a saved replay go.
constexpr float OFF_SCREEN = 300;

// References that are unset or whose target is gone are skipped, so callers need not test optional
// scene objects first.
template <class T>
void SetActive(const Ref<T>& c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

std::vector<GameObject*> SceneObjects() {
    std::vector<GameObject*> all;
    for (const auto& root : Engine::Current().ActiveScene().Roots()) all.push_back(root.get());
    return all;
}

// Walks down from the roots of the active scene and includes inactive objects, so things hidden
// during the build are found as well.
template <class T>
std::vector<T*> InScene() {
    std::vector<T*> found;
    for (GameObject* root : SceneObjects())
        for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
    return found;
}

}  // namespace

ReplayScene::ReplayScene() = default;
ReplayScene::~ReplayScene() = default;

void ReplayScene::Fields(FieldVisitor& v) {
    v("_speeds", _speeds);
    v("_defaultSpeedIndex", _defaultSpeedIndex);
    v("_recording", _recording);
    v("_replayManager", _replayManager);
    v("_cameraFollow", _cameraFollow);
    v("_floor", _floor);
    v("_scoreText", _scoreText);
    v("_controls", _controls);
    v("_showHideButton", _showHideButton);
    v("_exitButton", _exitButton);
    v("_playButton", _playButton);
    v("_playImage", _playImage);
    v("_pauseImage", _pauseImage);
    v("_backwardsButton", _backwardsButton);
    v("_forwardsButton", _forwardsButton);
    v("_speedDownButton", _speedDownButton);
    v("_speedUpButton", _speedUpButton);
    v("_slider", _slider);
    v("_timescaleText", _timescaleText);
    v("_saveButton", _saveButton);
    v("_exportButton", _exportButton);
    v("_exportPanel", _exportPanel);
    v("_exportProgress", _exportProgress);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void ReplayScene::Awake() {
    Instanse = this;
    App::Init();
    Time::SetTimeScale(1);
    // Without a replay or a manager nothing is built. StartUp still runs and copes with that case
    // through hasReplay.
    if (!App::Replay() || !_replayManager) return;
    Build();
    MusicManager::Init();
    MusicManager::StopMusic(false);
}

// Returns null, with a warning, when the prefab does not exist; callers carry on without that
// object.
GameObject* ReplayScene::CreateUnder(const std::string& path) {
    GameObject* prefab = Resources::Load(path);
    if (!prefab) {
        Log::Warning("Replay: no " + path);
        return nullptr;
    }
    // Under the manager's object: the recorded paths start there.
    return Instantiate(*prefab, &_replayManager->GetGameObject());
}

void ReplayScene::Build() {
    // Stands in for a missing description, so the code below can read default fields without
    // testing for null each time.
    static const DismountData kNone;
    const DismountData& d = App::ReplayData() ? *App::ReplayData() : kNone;

    std::string dollName = d.DollName;
    // With no doll named in the description, the first known doll is used.
    if (dollName.empty() && !App::DollNames().empty()) dollName = App::DollNames().front();
    if (GameObject* go = CreateUnder("Dolls/" + dollName)) _doll = go->GetComponent<rt::Doll>();

    Level* level = nullptr;
    // A custom level stored in the replay takes precedence over the named prefab. If neither can
    // be made, level stays null and the doll, the vehicle and the replay are still set up.
    if (const auto& custom = App::Replay()->CustomLevel) {
        // The recorded item names are the built ones, so the curves find them.
        if (Level::BuildCustom)
            level = Level::BuildCustom(*custom, GameObject::Find("floor"), &_replayManager->GetGameObject());
        if (!level) Log::Warning("Replay: the custom level " + custom->Name + " cannot be built");
    } else if (GameObject* go = CreateUnder("Levels/" + d.LevelName)) {
        level = go->GetComponent<Level>();
    }
    // Hidden at once: the level's own hiding animation runs on game time, which starts paused here.
    if (level)
        for (PropPlaceholder* spot : level->PropPlaceholders()) spot->GetGameObject().SetActive(false);
    App::SetLevelColors(_cameraFollow ? _cameraFollow->Camera() : nullptr, level ? &level->GetGameObject() : nullptr);

    if (level) {
        const auto& spots = level->PropPlaceholders();
        // Names and placeholders pair up by index, and the shorter list sets the limit: three
        // names with two spots place two props.
        for (size_t i = 0; i < d.PropNames.size() && i < spots.size(); ++i) {
            const auto& name = d.PropNames[i];
            if (!name || name->empty()) continue;
            GameObject* prop = CreateUnder("Props/" + *name);
            if (!prop) continue;
            prop->GetTransform().SetPosition(spots[i]->GetTransform().Position());
            // Curves find their object by its path of names, so the name comes from the slot and
            // not from the prefab. Empty slots keep their number: with slots 0 and 2 filled the
            // props are prop0 and prop2.
            prop->SetName("prop" + std::to_string(i));
            // Forces and collisions do not move a kinematic body, which leaves the prop to the
            // recorded curves.
            for (Rigidbody* body : prop->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(true);
        }
        // A null pointer tells the level that the description holds no list of spawned ids.
        level->SpawnForReplay(d.SpawnedIds ? &*d.SpawnedIds : nullptr);
    }

    // The pose index counts in the vehicle's poses, or in those for riding without one.
    Vehicle* vehicle = nullptr;
    if (d.VehicleName && !d.VehicleName->empty())
        if (GameObject* go = CreateUnder("Vehicles/" + *d.VehicleName)) vehicle = go->GetComponent<Vehicle>();
    std::vector<DollPose*> poses;
    if (vehicle) {
        poses = vehicle->Poses();
    } else {
        for (GameObject* go : Resources::LoadAll("Poses/NoVehicle/"))
            if (auto* pose = go->GetComponent<DollPose>()) poses.push_back(pose);
    }
    if (_doll) {
        // An index outside the list leaves the doll in the pose it was created with.
        if (d.PoseIndex >= 0 && d.PoseIndex < static_cast<int>(poses.size())) poses[d.PoseIndex]->Set(*_doll);
        if (Transform* arrow = _doll->ArrowEnd()) arrow->GetGameObject().SetActive(false);
        if (_cameraFollow) {
            _cameraFollow->SetTarget(_doll->TransformToFollow());
            _cameraFollow->SetIsFollowTarget(true);
        }
    }
    if (_scoreText) _scoreText->SetText(Sl::GetValue("Score") + ": " + std::to_string(d.Score));
    // Must happen before StartUp, which reads the manager's replay and its length to set up the
    // buttons and the slider.
    _replayManager->SetReplay(App::Replay());
}

void ReplayScene::Start() { StartRoutine(StartUp()); }

Routine ReplayScene::StartUp() {
    // The rest runs at the end of the frame. Until _started is set on the last line, Update does
    // nothing.
    co_await EndOfFrame();
    for (AngularVelocity* spin : InScene<AngularVelocity>()) spin->SetEnabled(false);
    for (ParticleSystem* p : InScene<ParticleSystem>()) _particles.emplace_back(p);
    // Taken before the entrance tweens below, because ShowHide later brings the panel back to this
    // place.
    if (_controls) _controlsPosition = _controls->GetTransform().LocalPosition();
    WireControls();
    if (App::ReplayFromMenu() && _saveButton) {
        Transform& t = _saveButton->GetTransform();
        t.SetLocalPosition(t.LocalPosition() - Vector3{OFF_SCREEN, 0, 0});
        _saveButton->SetIsEnabled(false);
    }
    if (_exportPanel) _exportPanel->SetActive(false);
    const bool hasReplay = _replayManager && _replayManager->Replay();
    if (!_recording) {
        if (_showHideButton) App::TweenFromLeft(_showHideButton->GetGameObject(), true);
        if (_controls) App::TweenFromBottom(*_controls, true);
        if (_slider) App::TweenFromTop(_slider->GetGameObject(), true);
        if (_exitButton) App::TweenFromRight(_exitButton->GetGameObject(), true);
        if (_scoreText) App::TweenFromRight(_scoreText->GetGameObject(), true);
        if (_saveButton && hasReplay) App::TweenFromLeft(_saveButton->GetGameObject(), true);
        if (_exportButton && hasReplay) App::TweenFromLeft(_exportButton->GetGameObject(), true);
    }
    if (!hasReplay) {
        SetActive(_saveButton, false);
        SetActive(_exportButton, false);
    }
    SetSpeedIndex(_defaultSpeedIndex);
    if (_cameraFollow) _cameraFollow->SetPositionToTarget();
    if (_slider) {
        _slider->SetMinValue(0);
        // The slider counts in seconds of replay time, so Update can pass ReplayTime() to it
        // unconverted.
        _slider->SetMaxValue(_replayManager ? _replayManager->ReplayLength() : 0);
    }
    // Play first, then freeze: the animation counts as playing at time scale 0, and the first
    // SetPlaying(true) only has to raise the time scale.
    if (hasReplay) _replayManager->Play(false);
    SetPlaying(false);
    _started = true;
}

void ReplayScene::WireControls() {
    const auto click = [this](const Ref<MyButton>& b, void (ReplayScene::*m)()) {
        if (b) b->AddOnClickListener([this, m] { (this->*m)(); });
    };
    click(_showHideButton, &ReplayScene::ShowHide);
    click(_exitButton, &ReplayScene::Exit);
    // The listeners capture this, which is why OnDestroy removes them from every button wired
    // here.
    if (_playButton) _playButton->AddOnClickListener([this] { SetPlaying(!_playing); });
    // The scrub buttons act while held: the press starts scrubbing and the release restores speed,
    // events and slow motion.
    if (_backwardsButton) {
        _backwardsButton->AddOnDownListener([this] { BackwardsDown(); });
        _backwardsButton->AddOnUpListener([this] { BackwardsUp(); });
    }
    if (_forwardsButton) {
        _forwardsButton->AddOnDownListener([this] { ForwardsDown(); });
        _forwardsButton->AddOnUpListener([this] { ForwardsUp(); });
    }
    if (_speedDownButton) _speedDownButton->AddOnClickListener([this] { SetSpeedIndex(_speedIndex - 1); });
    if (_speedUpButton) _speedUpButton->AddOnClickListener([this] { SetSpeedIndex(_speedIndex + 1); });
    click(_saveButton, &ReplayScene::SaveDialog);
    click(_exportButton, &ReplayScene::ExportVideo);
}

// ---------------------------------------------------------------------------------------------
// Controls and playback

float ReplayScene::Speed() const {
    if (_speeds.empty()) return 1;
    // Clamped here as well, so the index is in range even before SetSpeedIndex has run.
    return _speeds[static_cast<size_t>(std::clamp(_speedIndex, 0, static_cast<int>(_speeds.size()) - 1))];
}

void ReplayScene::SetSpeedIndex(int index) {
    // The highest valid index. An empty list gives 0, which disables both speed buttons and leaves
    // Speed() at 1.
    const int last = std::max(0, static_cast<int>(_speeds.size()) - 1);
    _speedIndex = std::clamp(index, 0, last);
    if (_speedDownButton) _speedDownButton->SetIsEnabled(_speedIndex > 0);
    if (_speedUpButton) _speedUpButton->SetIsEnabled(_speedIndex < last);
    // While paused only the index changes; SetPlaying(true) applies the new speed later.
    if (_playing) Time::SetTimeScale(Speed());
    if (_timescaleText) {
        // std::to_string writes six decimals, so trailing zeros go first and then a bare point:
        // 0.5 turns from "0.500000" into "0.5", and 1 from "1.000000" through "1." into "1". The
        // point also keeps the zero of a 10 from being cut.
        std::string number = std::to_string(Speed());
        number.erase(number.find_last_not_of('0') + 1);
        if (!number.empty() && number.back() == '.') number.pop_back();
        _timescaleText->SetText(Sl::GetValue("ReplaySpeed") + number);
    }
    if (_doll) {
        // The recorded slow motion plays only at the speed it was recorded at.
        _doll->SetUseSlowMo(_speedIndex == _defaultSpeedIndex);
        Tweens::Kill(_doll);
    }
}

void ReplayScene::SetPlaying(bool playing) {
    _playing = playing;
    if (playing) {
        // True only once the animation has ended, not after a mere pause. Play(false) then begins
        // again from the start if the replay rests at its end, and leftover effects of the
        // previous run are cleared.
        if (_replayManager && !_replayManager->IsPlaying()) {
            _replayManager->Play(false);
            StopParticles();
        }
        // Called with the index unchanged for its side effect: _playing is now true, so it puts
        // the chosen speed into the time scale.
        SetSpeedIndex(_speedIndex);
    } else {
        Time::SetTimeScale(0);
    }
    SetActive(_playImage, !playing);
    SetActive(_pauseImage, playing);
}

void ReplayScene::StopParticles() {
    for (const Ref<ParticleSystem>& p : _particles) {
        // Looping effects keep running; the others are cleared so that a burst does not linger
        // after playback jumps to another time.
        if (!p || p->Looping()) continue;
        p->Clear(true);
        p->Stop(true);
    }
}

void ReplayScene::ForbidSlowMo() {
    if (!_doll) return;
    _doll->SetUseSlowMo(false);
    Tweens::Kill(_doll);
}

void ReplayScene::BackwardsDown() {
    if (!_replayManager || !_replayManager->Replay() || IsExporting()) return;
    StopParticles();
    // Moving backwards must not set off the recorded effects. RestoreAfterScrub switches events on
    // again.
    _replayManager->IsEventsEnabled = false;
    // Ends a rewind that is already running; two at once would each take time off and double the
    // speed.
    StopAllRoutines();
    // Set even when paused, since neither the animation nor DeltaTime advances at time scale 0.
    Time::SetTimeScale(SCRUB_TIME_SCALE);
    // A finished replay is started again and put just before its end, so there is a running
    // animation to rewind: one of 10 seconds resumes at 9.9. Play has to come first, because
    // SetReplayTime on a stopped replay shows the pose and stops again.
    if (!_replayManager->IsPlaying()) {
        _replayManager->Play(false);
        _replayManager->SetReplayTime(_replayManager->ReplayLength() - 0.1f);
    }
    ForbidSlowMo();
    _rewind = StartRoutine(Rewind());
}

Routine ReplayScene::Rewind() {
    for (;;) {
        co_await EndOfFrame();
        // Keeps the routine alive while nothing plays; only the release of the button or another
        // StopAllRoutines ends it.
        if (!_replayManager || !_replayManager->IsPlaying()) continue;
        // The animation has moved forward by the same frame, so twice that is taken off. With a
        // DeltaTime of 0.08 it gains 0.08 and loses 0.16, a net step of 0.08 back. SetReplayTime
        // clamps at 0, so holding the button at the start stays there.
        _replayManager->SetReplayTime(_replayManager->ReplayTime() + REWIND_FACTOR * Time::DeltaTime());
    }
}

void ReplayScene::RestoreAfterScrub() {
    if (_replayManager) _replayManager->IsEventsEnabled = true;
    // Goes back to the state before the scrub: the chosen speed if it was playing, frozen if it
    // was paused.
    Time::SetTimeScale(_playing ? Speed() : 0);
    if (_doll) _doll->SetUseSlowMo(_speedIndex == _defaultSpeedIndex);
}

void ReplayScene::BackwardsUp() {
    if (IsExporting()) return;
    // Rewind has no end of its own, so the release has to stop it.
    StopAllRoutines();
    RestoreAfterScrub();
}

void ReplayScene::ForwardsDown() {
    if (!_replayManager || !_replayManager->Replay() || IsExporting()) return;
    // Ends a running rewind, which would otherwise pull against the forward motion. Fast-forward
    // needs no routine of its own, as the higher time scale is enough.
    StopAllRoutines();
    Time::SetTimeScale(SCRUB_TIME_SCALE);
    ForbidSlowMo();
}

void ReplayScene::ForwardsUp() {
    if (IsExporting()) return;
    RestoreAfterScrub();
}

void ReplayScene::ShowHide() {
    // Flipped first, so the targets and durations below describe the new state.
    _controlsVisible = !_controlsVisible;
    if (_showHideButton) {
        Transform& t = _showHideButton->GetTransform();
        // A second press may come while the last turn is still running; that tween is ended so the
        // two do not compete. The new one uses unscaled time because a paused replay has a time
        // scale of 0.
        Tweens::Kill(&t);
        Tweens::LocalRotateZ(t, _controlsVisible ? 0.0f : -180.0f, 0.35f)
            .SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled);
    }
    if (_controls) {
        Transform& t = _controls->GetTransform();
        Tweens::Kill(&t);
        // Measured from the stored position and not the current one, so pressing in mid-move does
        // not make the panel drift.
        const Vector3 to = _controlsVisible ? _controlsPosition : _controlsPosition - Vector3{0, OFF_SCREEN, 0};
        Tweens::LocalMove(t, to, _controlsVisible ? 0.35f : 0.5f).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
    }
}

std::string ReplayScene::ExitScene() {
    // Falls back to "Game" when the replay was not opened from the menu or there is no menu scene.
    if (App::ReplayFromMenu() && SceneManager::Exists("Menu")) return "Menu";
    return "Game";
}

void ReplayScene::Exit() {
    if (IsExporting()) return;
    // The time scale is global, so a pause or a changed speed would carry over into the next
    // scene.
    Time::SetTimeScale(1);
    Loading::Load(ExitScene());
}

void ReplayScene::Update() {
    if (!_started) return;
    // An export takes over the whole update: slider, end detection and keys are left alone until
    // it is done.
    if (IsExporting()) {
        UpdateExport();
        return;
    }
    // The animation reached its end by itself; this freezes time and brings back the play image.
    if (_playing && _replayManager && !_replayManager->IsPlaying()) SetPlaying(false);
    // Set without notifying, so listeners on the slider do not take playback progress for a change
    // made by the user.
    if (_slider && _replayManager) _slider->SetValueWithoutNotify(_replayManager->ReplayTime());
    // In this mode StartUp skips the entrance tweens. The first click or touch leaves it, shows
    // the controls and pauses.
    if (_recording && (Input::GetMouseButtonDown(0) || Input::TouchCount() > 0)) {
        _recording = false;
        StopAllRoutines();
        for (GameObject* go : {_showHideButton ? &_showHideButton->GetGameObject() : nullptr, _controls.Get(),
                               _exitButton ? &_exitButton->GetGameObject() : nullptr,
                               _saveButton ? &_saveButton->GetGameObject() : nullptr,
                               _slider ? &_slider->GetGameObject() : nullptr})
            if (go) go->SetActive(true);
        SetPlaying(false);
    }
    HandleKeys();
}

// The keyboard drives the same handlers as the buttons.
void ReplayScene::HandleKeys() {
    // Keys are ignored under a message box or the loading screen, so Space or Escape cannot act on
    // the replay behind it.
    if (MessageBox::IsShowing() || Loading::IsVisible()) return;
    if (Input::GetKeyDown(KeyCode::Space)) SetPlaying(!_playing);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) BackwardsDown();
    if (Input::GetKeyUp(KeyCode::LeftArrow)) BackwardsUp();
    if (Input::GetKeyDown(KeyCode::RightArrow)) ForwardsDown();
    if (Input::GetKeyUp(KeyCode::RightArrow)) ForwardsUp();
    if (Input::GetKeyDown(KeyCode::DownArrow)) SetSpeedIndex(_speedIndex - 1);
    if (Input::GetKeyDown(KeyCode::UpArrow)) SetSpeedIndex(_speedIndex + 1);
    if (Input::GetKeyDown(KeyCode::H)) ShowHide();
    if (Input::GetKeyDown(KeyCode::Escape)) Exit();
}

void ReplayScene::OnDestroy() {
    // These accessors return references to shared state, cleared here so that the next scene does
    // not inherit this replay or its way back to the menu.
    App::ReplayFromMenu() = false;
    App::Replay() = nullptr;
    for (const Ref<MyButton>* b : {&_showHideButton, &_exitButton, &_playButton, &_backwardsButton, &_forwardsButton,
                                   &_speedDownButton, &_speedUpButton, &_saveButton, &_exportButton})
        if (*b) (*b)->RemoveAllListeners();
    // Another instance may have registered itself in its Awake by now; its pointer must stay.
    if (Instanse == this) Instanse = nullptr;
}

}  // namespace rt
