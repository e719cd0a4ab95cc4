// Choices before a run in the play scene: poses, props mode, the shop window, manual mode, the
// tip and the pause dialog.
#include "gameplay/Game.h"

#include "app/App.h"
#include "camera/CameraFollow.h"
#include "gameplay/GameScene.h"
#include "gameplay/Level.h"
#include "gameplay/goals/Goal.h"
#include "hazards/PropPlaceholder.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/Vehicle.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"
#include "ui/ScrollElement.h"
#include "ui/ShopWindow.h"

namespace rt {

using namespace gamescene;

// ---------------------------------------------------------------------------------------------
// Poses, props mode, shop choices

const std::vector<DollPose*>& Game::CurrentPoses() const {
    // A vehicle brings its own pose list, but only while its object is active in the hierarchy;
    // otherwise the list in _poses applies. The same _poseIndex can therefore mean different
    // poses, which is why choosing another vehicle restarts the index.
    return _vehicle && _vehicle->GetGameObject().ActiveInHierarchy() ? _vehicle->Poses() : _poses;
}

int Game::PoseCount() const { return static_cast<int>(CurrentPoses().size()); }

void Game::NextPose() {
    if (IsRunStarted()) return;
    const int n = PoseCount();
    ++_poseIndex;
    // Wraps at the end: with three poses, index 2 becomes 3 and then 0. An empty list also gives
    // 0, which SetPose rejects because 0 is not below the size.
    if (_poseIndex >= n) _poseIndex = 0;
    SetPose();
}

void Game::PrevPose() {
    if (IsRunStarted()) return;
    const int n = PoseCount();
    --_poseIndex;
    // Wraps the other way: with three poses, index 0 becomes -1 and then 2. The check on n keeps
    // an empty list from leaving -1 behind.
    if (_poseIndex < 0) _poseIndex = n > 0 ? n - 1 : 0;
    SetPose();
}

void Game::SetPose() {
    const auto& poses = CurrentPoses();
    // The index is static and outlives the scene, while the list depends on the current vehicle,
    // so the range is checked here before indexing.
    if (!_doll || _poseIndex < 0 || _poseIndex >= static_cast<int>(poses.size())) return;
    poses[_poseIndex]->Set(*_doll);
}

// START doubles as DONE here: while _propsMode is set, PlayClick calls LeavePropsMode instead of
// starting a run.
void Game::EnterPropsMode() {
    _propsMode = true;
    // DONE stays disabled until the camera move below completes, so neither a click nor Space can
    // leave the mode halfway through the flight.
    if (_playButton) _playButton->SetIsEnabled(false);
    if (_level) _level->SetPropPlaceholdersVisibility(true);
    if (_cameraFollow && _level) {
        rt::CameraFollow* cf = _cameraFollow.Get();
        // Following is switched off first, so that it does not compete with the tween for the
        // camera position.
        cf->SetIsFollowTarget(false);
        Transform& t = cf->GetTransform();
        const Vector2 view = _level->CameraPropsPosition();
        // The callback holds its own Ref and tests it, because the button may be gone by the time
        // the move ends.
        Ref<MyButton> play = _playButton;
        Tweens::Move(t, {view.x, view.y, t.Position().z}, 0.75f).SetEase(Ease::OutExpo).OnComplete([play] {
            if (play) play->SetIsEnabled(true);
        });
        // This tween is registered on the camera component and the move above on its transform.
        // They are separate targets, so LeavePropsMode has to kill both.
        Tween::To(cf, "OrthoSize", [cf] { return cf->OrthoSize(); }, [cf](float s) { cf->SetOrthoSize(s); },
                  _level->CameraPropsOrtho(), 0.75f)
            .SetEase(Ease::OutExpo);
    }
    SlideSelectionButtons(false, false);
    if (_propsTitle) App::TweenFromBottom(*_propsTitle, false);
    if (_playButton) _playButton->SetText(Sl::GetValue("DONE"));
    if (_vehicle) {
        if (GameObject* mode = Go(_modeButton)) App::TweenToBottom(*mode);
        // In manual mode START has been moved off to the right, so it is brought back to serve as
        // DONE while the pedals leave. The early return skips HideTip because ChangeManualMode has
        // already hidden the tip.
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
        // Both camera tweens must end before following resumes, or they would keep writing
        // position and size against it.
        Tweens::Kill(_cameraFollow.Get());
        Tweens::Kill(&_cameraFollow->GetTransform());
        _cameraFollow->SetIsFollowTarget(true);
    }
    SlideSelectionButtons(true, false);
    if (_propsTitle) App::TweenToBottom(*_propsTitle);
    if (_playButton) _playButton->SetText(Sl::GetValue("START"));
    if (_vehicle) {
        if (GameObject* mode = Go(_modeButton)) App::TweenFromBottom(*mode, false);
        // Mirrors EnterPropsMode: in manual mode the pedals return and START leaves again, since
        // GAS starts the run there.
        if (_isManualMode) {
            if (GameObject* play = Go(_playButton)) App::TweenToRight(*play);
            for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
                if (*b) App::TweenFromBottom((*b)->GetGameObject(), false);
        }
    }
}

void Game::OnPropPlaceholderClick(PropPlaceholder& spot) {
    if (!_window || _window->IsVisible()) return;
    // Remembered until the window reports a choice; SelectWindowElement reads it to know which
    // spot the chosen prop belongs to.
    _propPlaceholder = &spot;
    Vector2 at = ScreenPoint(&spot.GetGameObject());
    // The spot lies in the world, so its position is projected through the camera when there is
    // one; the ScreenPoint value is only the fallback.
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
                // The old character is detached while its object still exists; AttachDoll at the
                // end of this case does the same for the new one.
                DetachDoll();
                if (_doll) Destroy(&_doll->GetGameObject());
                _doll = nullptr;
                _dollName = name;
                if (GameObject* go = CreateUnder("Dolls/" + name)) _doll = go->GetComponent<rt::Doll>();
                if (_doll && _cameraFollow) {
                    _cameraFollow->SetTarget(_doll->TransformToFollow());
                    _cameraFollow->SetIsFollowTarget(true);
                }
                // Stepping back and then calling NextPose reapplies the current pose to the new
                // character and reuses its range check: index 2 goes to 1, then back to 2, or to 0
                // if the list is now shorter.
                --_poseIndex;
                NextPose();
                AttachDoll();
            }
            break;
        case WindowType::Vehicles:
            // An empty _vehicleName and the window's "None" both mean no vehicle, so choosing
            // "None" twice changes nothing.
            if (name != _vehicleName && !(name == "None" && _vehicleName.empty())) {
                if (_vehicle) Destroy(&_vehicle->GetGameObject());
                // Cleared at once, so that CurrentPoses falls back to the character's own list if
                // no new vehicle is created.
                _vehicle = nullptr;
                if (name == "None") {
                    _vehicleName.clear();
                    // Manual mode needs a vehicle to drive, so removing the vehicle switches back
                    // to automatic.
                    if (_isManualMode) ChangeManualMode();
                } else {
                    _vehicleName = name;
                    if (GameObject* go = CreateUnder("Vehicles/" + name)) _vehicle = go->GetComponent<rt::Vehicle>();
                }
                SetActive(_modeButton, _vehicle != nullptr);
                // NextPose raises -1 to 0, so a changed vehicle starts from the first pose of
                // whichever list now applies.
                _poseIndex = -1;
                NextPose();
            }
            break;
        case WindowType::Props:
            if (_propPlaceholder && _propNames) {
                const int i = _propPlaceholder->Index();
                // The spot's index addresses _propNames and _props alike, and only the first is
                // checked here, so both must keep the same length.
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
    // Until manual mode is bought, a click leads to the purchase dialog or the message about
    // missing coins. Buying only unlocks it; the next click does the switching.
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
    // The balance is checked again because this runs from the dialog's OK, some time after
    // OnModeClick compared it with the price.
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
        // Disabled for the whole animation, 0.25 s of shrinking and 0.5 s of growing, so a second
        // click cannot flip the mode midway. The flag itself has already changed above.
        mode->SetIsEnabled(false);
        Transform& t = mode->GetTransform();
        Ref<MyButton> ref = _modeButton;
        Tweens::Scale(t, 0.0f, 0.25f).SetUpdate(TweenUpdate::Unscaled).OnComplete([this, ref] {
            if (!ref) return;
            // The icons are swapped at scale zero, where the change cannot be seen.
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
        // Pedals that are already inactive are left alone, since sliding them out would have
        // nothing to hide.
        for (const Ref<MyButton>* b : {&_gasButton, &_brakeButton})
            if (*b && (*b)->GetGameObject().ActiveSelf()) App::TweenToBottom((*b)->GetGameObject());
    }
}

void Game::ShowTip() {
    if (!_tip) return;
    Text* tip = _tip.Get();
    // Also stops a fade started by HideTip, whose completion would switch the tip off again.
    Tweens::Kill(tip);
    tip->GetGameObject().SetActive(true);
    const float alpha = _tipAlpha;
    Color c = tip->GetColor();
    c.a = 0;
    tip->SetColor(c);
    // The delay lets the loading fade pass first, and unscaled time keeps the fade independent of
    // slow motion and pause.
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
        // Deactivated before the alpha is restored, so the text does not flash at full strength.
        // The restored value is _tipAlpha, the same one ShowTip fades to.
        ref->GetGameObject().SetActive(false);
        Color c = ref->GetColor();
        c.a = alpha;
        ref->SetColor(c);
    });
}

void Game::PauseClick() {
    const float scale = Time::TimeScale();
    // Pausing is accepted only at these two speeds. The one found is captured, so that Resume
    // returns to 0.2 if the run was at 0.2.
    if (scale != 1.0f && scale != 0.2f) return;
    if (MessageBox::IsShowing()) return;
    _pausedTimeScale = scale;
    Time::SetTimeScale(0);
    MessageBoxConfig config;
    config.SetOkButtonText(Sl::GetValue("Resume"))
        .SetCancelButton(true)
        .SetCancelButtonText(Sl::GetValue("ToMenu"))
        .SetOkAction([this, scale](const std::string&) {
            _pauseOpen = false;
            Time::SetTimeScale(scale);
        })
        .SetCancelAction([this, scale](const std::string&) {
            _pauseOpen = false;
            Time::SetTimeScale(scale);
            // The selections are static and would otherwise carry over into the next play scene.
            ClearSelections();
            Loading::Load("Menu");
        });
    if (App::CustomLevel()) {
        config.SetAdditionalButton(true)
            .SetAdditionalButtonText(Sl::GetValue("Editor"))
            .SetAdditionalAction([](const std::string&) { Loading::Load("LevelEditor"); });
    }
    // Tells HandleKeys that the open dialog is the pause dialog; Escape confirms this one, but not
    // a purchase dialog.
    _pauseOpen = true;
    MessageBox::Show(Sl::GetValue("PauseDialog"), config);
}

void Game::CompleteGoal() {
    // Only the progress value is raised. The goal index moves on in ShowResults, once the goal's
    // own check accepts it at the end of the run.
    if (_goal) App::UserData().GoalValue.Set(9999999);
}

}  // namespace rt
