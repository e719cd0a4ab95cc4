/*
 * Runs the crash behind the menu and hands over to the play scene. Awake picks a prop and mutes
 * hit sounds; Start sets the doll going at a raised time scale, opens the main screen and sets up
 * music and colours. A hit then reaches OnPartHit, which slows the clock. LoadLevel and
 * LoadCustomLevel both end in LeaveFor, which stores the choice in App and starts the Loading
 * overlay.
 */
#include "ui/MainMenu.h"

#include "app/App.h"
#include "audio/MusicManager.h"
#include "audio/TimeScaleDependedAudio.h"
#include "camera/CameraFollow.h"
#include "notifications/NotificationsDisplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/Doll.h"
#include "ragdoll/Vehicle.h"
#include "ui/Loading.h"
#include "ui/MainScreen.h"
#include "ui/MenuScreensManager.h"

namespace rt {

RT_REGISTER_COMPONENT(MainMenu)

MainMenu* MainMenu::Instance = nullptr;
// Static, so it outlives the menu scene: Start clears it, and later menus in the same process see
// false.
bool MainMenu::_firstTime = true;

namespace {
constexpr float kRideTimeScale = 10;
constexpr float kFrozenTimeScale = 0.01f;

// Tweens the global clock from its current value. It must run unscaled, or it would be slowed by
// the very value it drives.
Tween TimeScaleTo(float end, float duration) {
    return Tween::To([] { return Time::TimeScale(); }, [](float s) { Time::SetTimeScale(s); }, end, duration)
        .SetEase(Ease::OutExpo)
        .SetUpdate(TweenUpdate::Unscaled);
}
}  // namespace

void MainMenu::Fields(FieldVisitor& v) {
    v("_doll", _doll);
    v("_vehicle", _vehicle);
    v("_props", _props);
    v("_level", _level);
    v("_cameraFollow", _cameraFollow);
    v("BGM", BGM);
}

void MainMenu::Awake() {
    Instance = this;
    // Start and the screens read App::UserData(), so App is set up in the earlier Awake pass.
    App::Init();
    if (!_props.empty()) {
        const int pick = Random::Range(0, static_cast<int>(_props.size()));
        for (size_t i = 0; i < _props.size(); ++i) {
            // Empty slots are skipped; if one is picked, no prop is shown and _shownProp stays
            // null.
            if (!_props[i]) continue;
            _props[i]->SetActive(static_cast<int>(i) == pick);
            if (static_cast<int>(i) == pick) _shownProp = _props[i].Get();
        }
    }
    // The fast and slowed ride makes no hit sounds.
    for (const auto& root : SceneManager::ActiveScene().Roots())
        for (TimeScaleDependedAudio* a : root->GetComponentsInChildren<TimeScaleDependedAudio>(true))
            if (AudioSource* s = a->Audio()) s->SetMute(true);
}

void MainMenu::Start() {
    if (BGM) {
        BGM->SetLoop(true);
        BGM->SetIgnoreListenerPause(true);
        BGM->Play();
    }
    if (_doll) {
        // Subscribed before StartSimulate, so even a hit at the very beginning is reported.
        _doll->PartHit.Add(this, &MainMenu::OnPartHit);
        _doll->SetTimeScale(kRideTimeScale);
        _doll->SetBehaviour(DollBehaviourType::OnVehicle);
        // Without a vehicle to ride, the character is pushed off instead.
        _doll->StartSimulate(_vehicle ? 0.0f : 1.0f);
        if (_cameraFollow) _cameraFollow->SetTarget(_doll->TransformToFollow());
    } else {
        Time::SetTimeScale(kRideTimeScale);
    }
    if (MenuScreensManager::Instanse) MenuScreensManager::Instanse->Show<MainScreen>();
    MusicManager::Init();
    MusicManager::SetIsTimeScaleDepended(false);
    MusicManager::SetMusicVolume(1);
    if (App::UserData().Sound.Value()) MusicManager::PlayMenuMusic();
    else MusicManager::StopMusic(true);
    // Remote notifications are shown on the first menu of a launch only.
    if (_firstTime) StartRoutine(ShowNotifications());
    _firstTime = false;
    Camera* cam = _cameraFollow ? _cameraFollow->Camera() : Camera::Main();
    App::SetLevelColors(cam, _level.Get());
}

void MainMenu::OnDestroy() {
    if (_doll) _doll->PartHit.RemoveAll(this);
    // If the next menu has already registered itself, its pointer must survive the end of this
    // one.
    if (Instance == this) Instance = nullptr;
}

void MainMenu::OnPartHit(DollPart*, int) {
    // Only a hit at full ride speed counts. The first one sets the scale to 1, so the hits that
    // follow it find less than 10 and return.
    if (Time::TimeScale() < kRideTimeScale) return;
    // Dropping from 10 to 1 at once makes the slowdown start from normal speed and ease to 0.01
    // over one second.
    Time::SetTimeScale(1);
    TimeScaleTo(kFrozenTimeScale, 1);
    // The shake is unscaled, so it lasts its 0.25 s while the world around it freezes.
    if (_cameraFollow)
        Tweens::ShakePosition(_cameraFollow->GetTransform(), 0.25f, {1, 1, 0}).SetUpdate(TweenUpdate::Unscaled);
}

// The null clears any custom level left in App by an earlier choice.
void MainMenu::LoadLevel(const std::string& levelName) { LeaveFor(levelName, nullptr); }

void MainMenu::LoadCustomLevel(const rt::CustomLevel& level) {
    // App gets its own copy, so the caller's level need not outlive this call.
    LeaveFor("Custom", std::make_shared<rt::CustomLevel>(level));
}

void MainMenu::LeaveFor(const std::string& levelName, std::shared_ptr<rt::CustomLevel> custom) {
    // FadeTime is 0 until the overlay exists, so the first departure uses 0.25 s and later ones
    // match the overlay's fade.
    TimeScaleTo(1, Loading::FadeTime() > 0 ? Loading::FadeTime() : 0.25f);
    MusicManager::SetMusicVolume(0.25f);
    // Both App values must be in place before Loading::Load, which may switch scenes at once when
    // it has no overlay or no fade.
    App::CurrentLevelName() = levelName;
    App::CustomLevel() = std::move(custom);
    // The play scene starts at normal speed whatever the fade left behind.
    Loading::Load("Game", [] { Time::SetTimeScale(1); });
}

}  // namespace rt
