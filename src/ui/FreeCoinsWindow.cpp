/*
 * Runs a popup that gives REWARD coins for a video. The watch button requests the video, whose
 * callback leads to GetCoin, and the cancel button leads to Hide. GetCoin splits by scene: in the
 * menu it saves the coins and closes the window at once, elsewhere it starts TransferInPlay, which
 * credits the running game, closes the window and calls the action given to Show. _isVisible keeps
 * an open window from being opened again and a closed one from being closed again.
 */
#include "ui/FreeCoinsWindow.h"

#include "app/App.h"
#include "gameplay/DynamicText.h"
#include "gameplay/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/RewardedVideo.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/LevelSelectPanel.h"
#include "ui/LevelsScreen.h"
#include "ui/MenuScreensManager.h"

namespace rt {

RT_REGISTER_COMPONENT(FreeCoinsWindow)

void FreeCoinsWindow::Fields(FieldVisitor& v) {
    v("_watchButton", _watchButton);
    v("_cancelButton", _cancelButton);
    v("_coinsText", _coinsText);
    v("CoinTxt", CoinTxt);
    v("_black", _black);
    v("_showTime", _showTime);
    v("_showType", _showType);
    v("_hideTime", _hideTime);
    v("_hideType", _hideType);
}

void FreeCoinsWindow::Awake() {
    // Kept as the target of later fades, because Show and Hide change the backdrop's own alpha.
    if (_black) _blackColor = _black->GetColor();
    // The lambdas hold a bare this, so their handles are kept for OnDestroy to remove them.
    if (_watchButton) _watchHandle = _watchButton->onClick.Add([this] { RewardCoin(); });
    if (_cancelButton) _cancelHandle = _cancelButton->onClick.Add([this] { Hide(); });
}

void FreeCoinsWindow::OnDestroy() {
    if (_watchButton) _watchButton->onClick.Remove(_watchHandle);
    if (_cancelButton) _cancelButton->onClick.Remove(_cancelHandle);
}

namespace {
// The menu runs at a tenth or a hundredth of normal speed behind its screens, so there the
// window keeps real time like every other menu animation.
TweenUpdate Clock() { return SceneManager::ActiveSceneName() == "Menu" ? TweenUpdate::Unscaled : TweenUpdate::Game; }
}  // namespace

void FreeCoinsWindow::Show(Action onSuccesAction) {
    // While the window is open a further call is ignored, together with its action.
    if (_isVisible) return;
    _onSuccesAction = std::move(onSuccesAction);
    _isVisible = true;
    GameObject& go = GetGameObject();
    go.SetActive(true);
    Transform& t = GetTransform();
    t.SetLocalScale({0, 0, 0});
    Tweens::Scale(t, 1.0f, _showTime).SetEase(_showType).SetUpdate(Clock());
    if (_black) {
        _black->GetGameObject().SetActive(true);
        _black->SetColor({_blackColor.r, _blackColor.g, _blackColor.b, 0});
        UiTweens::ToColor(*_black, _blackColor, _showTime).SetEase(Ease::Linear).SetUpdate(Clock());
    }
    if (_coinsText) _coinsText->Clear(REWARD);
}

// A call during the opening tween, 0.25 seconds by default, is dropped and not made up for later.
void FreeCoinsWindow::Hide() {
    // Not while it is still opening.
    if (!_isVisible || Tweens::IsTweening(&GetTransform())) return;
    _isVisible = false;
    GameObject* go = &GetGameObject();
    GameObject* black = _black ? &_black->GetGameObject() : nullptr;
    // The window and its backdrop are separate objects, and both stay active until the scale
    // reaches zero so that the closing can be seen.
    Tweens::Scale(GetTransform(), 0.0f, _hideTime).SetEase(_hideType).SetUpdate(Clock()).OnComplete([go, black] {
        go->SetActive(false);
        if (black) black->SetActive(false);
    });
    if (_black) UiTweens::Fade(*_black, 0, _hideTime).SetEase(Ease::Linear).SetUpdate(Clock());
}

void FreeCoinsWindow::RewardCoin() {
    // The answer may come after the window is gone, so the callback holds a checked reference
    // instead of this.
    Ref<FreeCoinsWindow> self(this);
    RewardedVideo::Request("WatchVideoGetCoin", GetGameObject().Name(), [self] {
        if (self) self->GetCoin();
    });
}

void FreeCoinsWindow::GetCoin() {
    if (SceneManager::ActiveSceneName() != "Menu") {
        StartRoutine(TransferInPlay());
        return;
    }
    auto& coins = App::UserData().Coins;
    // A balance of 1200 becomes 51200 and is saved before any display is updated.
    coins.SetAndSave(coins.Value() + REWARD);
    if (CoinTxt) CoinTxt->SetText(std::to_string(coins.Value()));
    // Switched off directly, without Hide, which would refuse while a tween runs on the window.
    GetGameObject().SetActive(false);
    _isVisible = false;
    if (_black) _black->GetGameObject().SetActive(false);
    LevelsScreen* levels = MenuScreensManager::Instanse ? MenuScreensManager::Instanse->Get<LevelsScreen>() : nullptr;
    if (!levels) return;
    levels->SetCoins(coins.Value());
    if (LevelSelectPanel* panel = levels->Panel()) {
        panel->DeleteP();
        panel->Init();
    }
}

Routine FreeCoinsWindow::TransferInPlay() {
    // Both buttons are locked during the transfer, so a press cannot request another video or
    // close the window midway.
    if (_watchButton) _watchButton->SetInteractable(false);
    if (_cancelButton) _cancelButton->SetInteractable(false);
    co_await Wait(0.5f);
    // The player's total rises by REWARD while the window's own figure goes to 0, as if the coins
    // moved across.
    if (Game::Instanse) Game::Instanse->SetCoins(Game::Instanse->Coins() + REWARD);
    if (_coinsText) _coinsText->SetValue(0);
    co_await Wait(2);
    Hide();
    // Hide only starts the closing tween, so the action runs while the window is still shrinking.
    if (_onSuccesAction) _onSuccesAction();
}

}  // namespace rt
