/*
 * Drives the first menu screen: opening other screens, buying the level editor, toggling sound and
 * slow motion, and folding the options panel. Awake keeps the original price colour, Start puts
 * off wiring the buttons until the end of the first frame, and Show refreshes the level count and
 * the editor lock. Click subscriptions are recorded in _wired so that OnDestroy can undo them.
 * Settings and purchases are saved through UserData, and the tweens run on unscaled time, since
 * the menu changes the clock.
 */
#include "ui/MainScreen.h"

#include "app/App.h"
#include "audio/MusicManager.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Window.h"
#include "platform/services/Browser.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/Indicator.h"
#include "ui/LevelsScreen.h"
#include "ui/MenuScreensManager.h"
#include "ui/MessageBox.h"

namespace rt {

RT_REGISTER_COMPONENT(MainScreen)

std::function<void()> MainScreen::SaveBackup;
// Returns false when nothing could be loaded, which PressBackup answers with a message. The backup
// button is shown only if both hooks are set.
std::function<bool()> MainScreen::LoadBackup;

namespace {
// The key under which the editor purchase is saved and looked up; changing it would lock the
// editor again for players who own it.
constexpr const char* kEditorItem = "Level Editor";
constexpr float kOptionsTime = 0.35f;
}  // namespace

void MainScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_titleText", _titleText);
    v("_buttons", _buttons);
    v("_playButton", _playButton);
    v("_editorButton", _editorButton);
    v("_replaysButton", _replaysButton);
    v("_exitButton", _exitButton);
    v("_levelsIndicator", _levelsIndicator);
    v("_editorLock", _editorLock);
    v("_editorLockCoinsText", _editorLockCoinsText);
    v("_editorLockImage", _editorLockImage);
    v("_canBuyColor", _canBuyColor);
    v("_optionsButton", _optionsButton);
    v("_optionsButtonsTransform", _optionsButtonsTransform);
    v("_soundButton", _soundButton);
    v("_soundOnImage", _soundOnImage);
    v("_soundOffImage", _soundOffImage);
    v("_slowmoButton", _slowmoButton);
    v("_slowmoOnImage", _slowmoOnImage);
    v("_slowmoOffImage", _slowmoOffImage);
    v("_customizationButton", _customizationButton);
    v("_statisticsButton", _statisticsButton);
    v("_backupButton", _backupButton);
    v("_moreGamesButton", _moreGamesButton);
    v("_FBButton", _FBButton);
    v("_VKButton", _VKButton);
    v("_moreGamesUrl", _moreGamesUrl);
    v("_FBUrl", _FBUrl);
    v("_VKUrl", _VKUrl);
    v("_cheatValue", _cheatValue);
}

void MainScreen::Awake() {
    // Kept before RefreshEditorLock first tints the text, since this colour marks a price the
    // player cannot pay.
    if (_editorLockCoinsText) _originPriceColor = _editorLockCoinsText->GetColor();
}

void MainScreen::Start() { StartRoutine(WireAtEndOfFirstFrame()); }

void MainScreen::OnDestroy() {
    for (auto& [button, handle] : _wired) button->onClick.Remove(handle);
    _wired.clear();
}

// Subscribes a member function and records the handle for OnDestroy. A null button is skipped, so
// a layout may leave controls out.
void MainScreen::Wire(Button* button, void (MainScreen::*handler)()) {
    if (!button) return;
    _wired.emplace_back(button, button->onClick.Add([this, handler] { (this->*handler)(); }));
}

Routine MainScreen::WireAtEndOfFirstFrame() {
    // The buttons have no handlers from this screen until the first frame ends, and the resting
    // positions read below are those of that moment.
    co_await EndOfFrame();
    // Does the same as Wire but for lambdas; despite its name it displays nothing.
    auto show = [this](Button* b, auto&& action) {
        if (b) _wired.emplace_back(b, b->onClick.Add(action));
    };
    show(_playButton.Get(), [] {
        if (auto* m = MenuScreensManager::Instanse) m->Show<LevelsScreen>();
    });
    Wire(_editorButton.Get(), &MainScreen::PressEditor);
    show(_replaysButton.Get(), [] {
        if (auto* m = MenuScreensManager::Instanse) m->Show("ReplaysScreen");
    });
    Wire(_exitButton.Get(), &MainScreen::PressExit);
    Wire(_optionsButton.Get(), &MainScreen::PressOptions);
    show(_customizationButton.Get(), [] {
        if (auto* m = MenuScreensManager::Instanse) m->Show("CustomizationScreen");
    });
    Wire(_soundButton.Get(), &MainScreen::PressSound);
    Wire(_slowmoButton.Get(), &MainScreen::PressSlowMo);
    show(_statisticsButton.Get(), [] {
        if (auto* m = MenuScreensManager::Instanse) m->Show("StatisticsScreen");
    });
    Wire(_backupButton.Get(), &MainScreen::PressBackup);
    show(_moreGamesButton.Get(), [this] { OpenUrl(_moreGamesUrl); });
    show(_FBButton.Get(), [this] { OpenUrl(_FBUrl); });
    show(_VKButton.Get(), [this] { OpenUrl(_VKUrl); });

    // Controls whose screens or services this build lacks stay out of sight.
    const MenuScreensManager* m = MenuScreensManager::Instanse;
    // A missing screens manager counts as a missing screen.
    if (_replaysButton && !(m && m->Has("ReplaysScreen"))) _replaysButton->GetGameObject().SetActive(false);
    if (_backupButton && !(SaveBackup && LoadBackup)) _backupButton->GetGameObject().SetActive(false);

    if (_titleText) {
        Transform& t = _titleText->GetTransform();
        // The current position is the end point: a title resting at y 300 starts at 800 and drops
        // back to 300 after the delay.
        const Vector3 p = t.Position();
        Tweens::Move(t, p, 0.25f).From(p + Vector3{0, 500, 0}).SetDelay(0.6f).SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled);
    }
    if (_buttons) {
        Transform& t = _buttons->GetTransform();
        const Vector3 p = t.Position();
        // Slides in the same way from 1000 units along x, with the same delay, so the title and
        // the buttons arrive together.
        Tweens::Move(t, p, 0.25f).From(p + Vector3{1000, 0, 0}).SetDelay(0.6f).SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled);
    }
    ShowToggleIcons();
}

void MainScreen::Show(float time) {
    BaseMenuScreen::Show(time);
    // Coins may have been spent on another screen since the last opening, so what the player can
    // afford is worked out anew each time.
    if (_levelsIndicator) _levelsIndicator->SetValue(App::GetAvailableLevelsCount());
    RefreshEditorLock();
}

void MainScreen::RefreshEditorLock() {
    // Cached for PressEditor, which uses it to choose between opening the editor's levels and
    // offering the purchase.
    _isEditorOpen = UserData::GetItemBuyStatus(kEditorItem);
    if (_editorLock) _editorLock->SetActive(!_isEditorOpen);
    // Once the editor is owned, the price and the lock animation no longer matter.
    if (_isEditorOpen) {
        if (_editorButton) _editorButton->SetInteractable(true);
        return;
    }
    const int coins = App::UserData().Coins.Value();
    // In whole coins this means at least the price: at a price of 100, 100 coins are enough and 99
    // are not.
    _isEnoughEditorCoins = coins > App::EDITOR_PRICE - 1;
    if (_editorLockCoinsText) {
        _editorLockCoinsText->SetText(std::to_string(App::EDITOR_PRICE));
        _editorLockCoinsText->SetColor(_isEnoughEditorCoins ? _canBuyColor : _originPriceColor);
    }
    if (_editorButton) _editorButton->SetInteractable(_isEnoughEditorCoins);
    if (!_editorLockImage) return;
    Transform& icon = _editorLockImage->GetTransform();
    // The loops below never end by themselves and this method runs at each Show. Without the kill
    // and the reset, loops would pile up and start from a half-turned, half-scaled icon.
    Tweens::Kill(&icon);
    icon.SetLocalRotation(Quaternion::Identity());
    icon.SetLocalScale({1, 1, 1});
    if (!_isEnoughEditorCoins) return;
    // Pulses and shakes while the editor can be bought.
    icon.SetLocalScale({1.1f, 1.1f, 1.1f});
    // Shrinks from the 1.1 set above to 1.0 in half a second and swings back, repeating until the
    // next refresh or BuyEditor kills it.
    Tweens::Scale(icon, 1.0f, 0.5f).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(TweenUpdate::Unscaled);
    Tweens::ShakeRotation(icon, 0.5f, {0, 0, 10}, 12).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(TweenUpdate::Unscaled);
}

bool MainScreen::IsOptionsOpen() const {
    // The panel object's own active flag is the open state. It stays set during the closing tween
    // and is cleared when that completes.
    return _optionsButtonsTransform && _optionsButtonsTransform->GetGameObject().ActiveSelf();
}

void MainScreen::PressEditor() {
    if (_isEditorOpen) {
        if (auto* m = MenuScreensManager::Instanse) m->Show("CustomLevelsScreen");
        return;
    }
    // Checks the balance afresh, because _isEnoughEditorCoins only reflects the last refresh.
    if (App::UserData().Coins.Value() <= App::EDITOR_PRICE - 1) return;
    // Nothing is paid at this point; the coins are taken in BuyEditor, after OK.
    MessageBox::Show(FormatText(Sl::GetValue("BuyDialog"), {Sl::GetValue("LEVELEDITOR")}),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([this](const std::string&) { BuyEditor(); }));
}

void MainScreen::BuyEditor() {
    auto& coins = App::UserData().Coins;
    // With 250 coins and a price of 100, 150 remain and are saved before the purchase is recorded.
    coins.SetAndSave(coins.Value() - App::EDITOR_PRICE);
    UserData::SetAndSaveItemBuyStatus(kEditorItem, true);
    // Updated by hand, as RefreshEditorLock does not run again until the next Show; the next press
    // then opens the editor's levels.
    _isEditorOpen = true;
    if (_editorLock) _editorLock->SetActive(false);
    // The endless pulse and shake would otherwise go on running on the hidden icon.
    if (_editorLockImage) Tweens::Kill(&_editorLockImage->GetTransform());
    if (_editorButton) _editorButton->SetInteractable(true);
}

void MainScreen::PressExit() {
    MessageBox::Show(Sl::GetValue("ExitDialog"),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([](const std::string&) { Window::RequestQuit(); }));
}

void MainScreen::PressOptions() {
    // Presses during a running fold are ignored. Otherwise a half-folded height would be read
    // below as the full size, and the panel would stay that small.
    if (!_optionsButtonsTransform || _tween.IsActive()) return;
    RectTransform& panel = *_optionsButtonsTransform;
    Transform* icon = _optionsButton ? &_optionsButton->GetTransform() : nullptr;
    if (IsOptionsOpen()) {
        if (icon) Tweens::LocalRotateZ(*icon, 0, kOptionsTime).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
        // The full size is remembered before folding. A panel of 300 by 400 shrinks to 300 by 0,
        // is switched off and gets 300 by 400 back, which is the size the next opening reads.
        const Vector2 size = panel.SizeDelta();
        RectTransform* p = &panel;
        _tween = UiTweens::SizeDelta(panel, {size.x, 0}, kOptionsTime)
                     .SetEase(Ease::OutCubic)
                     .SetUpdate(TweenUpdate::Unscaled)
                     .OnComplete([p, size] {
                         p->GetGameObject().SetActive(false);
                         p->SetSizeDelta(size);
                     });
    } else {
        // The icon makes a half turn on opening and returns to 0 on closing.
        if (icon) Tweens::LocalRotateZ(*icon, -180, kOptionsTime).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
        panel.GetGameObject().SetActive(true);
        const Vector2 size = panel.SizeDelta();
        // Collapsed only after its full size has been read, so the tween has a height to grow back
        // to.
        panel.SetSizeDelta({size.x, 0});
        _tween = UiTweens::SizeDelta(panel, size, kOptionsTime).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
    }
}

void MainScreen::ShowToggleIcons() {
    const UserData& data = App::UserData();
    // The on and off images take opposite states from the saved setting, so one of each pair is
    // shown.
    if (_soundOnImage) _soundOnImage->SetActive(data.Sound.Value());
    if (_soundOffImage) _soundOffImage->SetActive(!data.Sound.Value());
    if (_slowmoOnImage) _slowmoOnImage->SetActive(data.SlowMo.Value());
    if (_slowmoOffImage) _slowmoOffImage->SetActive(!data.SlowMo.Value());
}

void MainScreen::PressSound() {
    auto& sound = App::UserData().Sound;
    // Stored before ShowToggleIcons, which reads the icons' state from the saved data.
    sound.SetAndSave(!sound.Value());
    ShowToggleIcons();
    // The music follows the new setting at once, without waiting for the next menu.
    if (sound.Value()) MusicManager::PlayMenuMusic();
    else MusicManager::StopMusic(true);
    CheckForCheat(0);
}

void MainScreen::PressSlowMo() {
    auto& slowMo = App::UserData().SlowMo;
    slowMo.SetAndSave(!slowMo.Value());
    ShowToggleIcons();
    CheckForCheat(1);
}

void MainScreen::CheckForCheat(int bit) {
    // A sound press adds 0 and a slow-motion press adds 1, so sound, slow motion, sound gives
    // "010". The whole history is compared with _cheatValue and nothing here clears it, so the
    // presses must match from the first one on.
    _cheatBits += (bit % 2 != 0) ? '1' : '0';
    if (_cheatBits != _cheatValue) return;
    // Replaces the balance; it does not add to it.
    App::UserData().Coins.SetAndSave(1000000);
    MessageBox::Show("You are smart enough to get\n1 000 000 coins!");
}

void MainScreen::PressBackup() {
    // The callbacks below call both hooks without testing them again.
    if (!SaveBackup || !LoadBackup) return;
    // Asks for a second confirmation before SaveBackup runs; a false result ends the exchange.
    auto afterSave = [](bool ok, const std::string&) {
        if (!ok) return;
        MessageBox::Show(Sl::GetValue("SaveBackupDialog"), MessageBoxConfig().SetCancelButton(true).SetOkAction(
                                                               [](const std::string&) { SaveBackup(); }));
    };
    auto afterLoad = [](bool ok, const std::string&) {
        if (!ok) return;
        MessageBox::Show(Sl::GetValue("LoadBackupDialog"),
                         MessageBoxConfig().SetCancelButton(true).SetOnHideEndAction([](bool ok, const std::string&) {
                             // Cancelling loads nothing. If the player agrees but LoadBackup
                             // returns false, one more box says so.
                             if (ok && !LoadBackup()) MessageBox::Show(Sl::GetValue("MissedBackupExistDialog"));
                         }));
    };
    // OK reads "Save" and cancel "Load"; the next box opens once this one is gone.
    MessageBox::Show(Sl::GetValue("BackupDialog"),
                     MessageBoxConfig()
                         .SetCancelButton(true)
                         .SetOkButtonText(Sl::GetValue("Save"))
                         .SetCancelButtonText(Sl::GetValue("Load"))
                         .SetOnHideEndAction([afterSave, afterLoad](bool ok, const std::string& s) {
                             // Cancel stands for "Load" in this box, so its false result is passed
                             // on as true; afterLoad would drop a false.
                             if (ok) afterSave(true, s);
                             else afterLoad(true, s);
                         }));
}

void MainScreen::OpenUrl(const std::string& url) {
    // A link left empty in the scene data makes its button do nothing.
    if (!url.empty()) Browser::OpenUrl(url);
}

}  // namespace rt
