// The play scene's controls: START and the power bar, EJECT, GAS and BRAKE, and the keys that
// press the same handlers.
#include "gameplay/Game.h"

#include "app/App.h"
#include "gameplay/GameScene.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "hazards/PropPlaceholder.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/Doll.h"
#include "ragdoll/Vehicle.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"
#include "ui/ScrollElement.h"
#include "ui/ShopWindow.h"

namespace rt {

using namespace gamescene;

// ---------------------------------------------------------------------------------------------
// Controls

void Game::WireControls() {
    // Binds a click to a member function and skips buttons the scene does not have, so the calls
    // below need no null checks of their own.
    const auto click = [this](const Ref<MyButton>& b, void (Game::*m)()) {
        if (b) b->AddOnClickListener([this, m] { (this->*m)(); });
    };
    if (_playButton) {
        _playButton->AddOnDownListener([this] { PlayDown(); });
        _playButton->AddOnEnterListener([this] { PlayEnter(); });
        _playButton->AddOnExitListener([this] { PlayExit(); });
        // _playHeld spans press to release, so PlayEnter can tell a finger sliding back onto the
        // button from a pointer merely passing over it.
        _playButton->AddOnUpListener([this] { _playHeld = false; });
    }
    click(_playButton, &Game::PlayClick);
    // EJECT and the pedals act on the press itself; a click would come only with the release.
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
    // Covers the character present at set-up; SelectWindowElement repeats this call for each one
    // chosen later.
    AttachDoll();
}

void Game::PlayDown() {
    _playHeld = true;
    // The same button means DONE in props mode and restart after the start, and neither uses the
    // power bar.
    if (_propsMode || IsRunStarted()) return;
    SwingPowerBar();
    HideTip();
}

void Game::PlayEnter() {
    if (!_playHeld || _propsMode || IsRunStarted() || !_powerBar) return;
    // A bar that is already swinging is left alone, since SwingPowerBar would throw it back to
    // zero.
    if (!Tweens::IsTweening(_powerBar.Get())) SwingPowerBar();
}

void Game::PlayExit() {
    if (_propsMode || IsRunStarted()) return;
    // Sliding off the button cancels the shot: the bar stops at zero, and PlayEnter starts it
    // afresh if the pointer returns while held.
    StopPowerBar();
}

void Game::PlayClick() {
    _playHeld = false;
    // Tested before the run state, so that DONE closes props mode and does not launch the
    // character.
    if (_propsMode) {
        LeavePropsMode();
        return;
    }
    if (!IsRunStarted()) {
        // The bar's value at release is the power; a scene without a bar starts at full power, 1.
        const float power = _powerBar ? _powerBar->Value() : 1.0f;
        if (_powerBar) Tweens::Kill(_powerBar.Get());
        StartSimulation(power);
        return;
    }
    ReloadScene();
}

void Game::ReloadScene() {
    // The slides are ended before the scene they act on is replaced.
    KillSelectionSlides();
    // The time scale is global and not part of the scene, so a restart during slow motion would
    // otherwise begin slowed.
    Time::SetTimeScale(1);
    Loading::Load("Game");
}

void Game::SwingPowerBar() {
    if (!_powerBar) return;
    rt::PowerBar* bar = _powerBar.Get();
    Tweens::Kill(bar);
    bar->SetValue(0);
    // Rises from 0 to 1 in half a second and falls back, endlessly. The quadratic ease makes low
    // values last longer: 0.25 s after the press the bar stands at 0.5 squared, so a release there
    // starts the run with 0.25.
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
    // In manual mode GAS takes the place of START, so the first press launches at full power and
    // later presses set the throttle.
    if (!IsRunStarted()) StartSimulation(1);
    else SetDismountPower(1);
}

// The latest pedal event wins: a press sets +1 or -1, and releasing either pedal sets 0.
void Game::GasUp() { SetDismountPower(0); }
void Game::BrakeDown() { SetDismountPower(-1); }
void Game::BrakeUp() { SetDismountPower(0); }

void Game::SetDismountPower(float power) {
    if (_vehicle) _vehicle->DismountPower = power;
}

void Game::Update() {
    // Keys wait for set-up to finish, because the handlers work on objects it creates.
    if (!_setUpDone) return;
    HandleKeys();
}

// The keyboard drives the same handlers as the buttons, and only while the button is on screen.
void Game::HandleKeys() {
    if (MessageBox::IsShowing()) {
        // Escape again resumes, as the dialog's OK does.
        if (_pauseOpen && Input::GetKeyDown(KeyCode::Escape) && MessageBox::Instance()) MessageBox::Instance()->PressOk();
        // Returning here also keeps the Escape that closed the dialog from reaching PauseClick
        // below and pausing again in the same frame.
        return;
    }
    if (Loading::IsVisible()) return;
    // An open window takes the keys: Escape closes it, the rest wait.
    if (_freeCoinsWindow && _freeCoinsWindow->IsVisible()) {
        if (Input::GetKeyDown(KeyCode::Escape)) _freeCoinsWindow->Hide();
        return;
    }
    if (_window && _window->IsVisible()) {
        if (Input::GetKeyDown(KeyCode::Escape)) _window->Hide();
        return;
    }
    // Being disabled counts as well as being hidden: Space does nothing while EnterPropsMode holds
    // the play button disabled during the camera flight.
    const auto usable = [](const Ref<MyButton>& b) { return IsShown(b) && b->IsEnabled(); };
    if (usable(_playButton)) {
        // Key down and key up stand for press and release, so holding Space swings the bar and
        // letting go starts the run.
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
    if (!IsRunStarted() && !_propsMode) {
        // The arrows serve two purposes, and pedals come first: Left brakes while BRAKE is usable
        // and otherwise picks the previous pose. Right does the same with GAS and the next pose.
        if (usable(_prevPoseButton) && brake && !usable(_brakeButton)) PrevPose();
        if (usable(_nextPoseButton) && gas && !usable(_gasButton)) NextPose();
    }
    if (usable(_ejectButton) && Input::GetKeyDown(KeyCode::E)) EjectDown();
    // Unlike the others, R depends on no button, only on a run having started.
    if (Input::GetKeyDown(KeyCode::R) && IsRunStarted()) ReloadScene();
    if (Input::GetKeyDown(KeyCode::Escape) && usable(_pauseButton)) PauseClick();
}

}  // namespace rt
