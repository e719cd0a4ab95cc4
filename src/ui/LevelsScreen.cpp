/*
 * Connects the level tiles to starting and buying levels. A click arrives through the panel's
 * ElementClick: an unlocked tile goes to MainMenu::LoadLevel, while a locked one the player can
 * afford opens a confirmation box whose OK action runs Buy. Awake subscribes before Start builds
 * the tiles, and OnDestroy removes both subscriptions.
 */
#include "ui/LevelsScreen.h"

#include "app/App.h"
#include "gameplay/DynamicText.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/LevelSelectPanel.h"
#include "ui/MainMenu.h"
#include "ui/MessageBox.h"
#include "ui/ScrollElement.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelsScreen)

void LevelsScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_levelSelectPanel", _levelSelectPanel);
    v("_coinsText", _coinsText);
    v("_freeCoinsButton", _freeCoinsButton);
    v("_freeCoinsWindow", _freeCoinsWindow);
}

int LevelsScreen::Coins() const { return _coinsText ? _coinsText->Value() : App::UserData().Coins.Value(); }

void LevelsScreen::SetCoins(int coins) {
    if (_coinsText) _coinsText->SetValue(coins);
    App::UserData().Coins.SetAndSave(coins);
}

void LevelsScreen::Awake() {
    if (_levelSelectPanel) _levelSelectPanel->ElementClick.Add(this, &LevelsScreen::OnElementClick);
    if (_freeCoinsButton && _freeCoinsWindow) {
        FreeCoinsWindow* window = _freeCoinsWindow.Get();
        // The handle is kept because a lambda has no owner that RemoveAll could match.
        _freeCoinsHandle = _freeCoinsButton->onClick.Add([window] { window->Show(nullptr); });
    }
}

void LevelsScreen::Start() {
    if (_levelSelectPanel) _levelSelectPanel->Init();
    // The row's size is known before the scroll view first looks at it, so it starts at rest.
    Canvas::ForceUpdateCanvases();
    if (_coinsText) _coinsText->Clear(App::UserData().Coins.Value());
}

void LevelsScreen::OnDestroy() {
    if (_levelSelectPanel) _levelSelectPanel->ElementClick.RemoveAll(this);
    if (_freeCoinsButton) _freeCoinsButton->onClick.Remove(_freeCoinsHandle);
}

void LevelsScreen::OnElementClick(ScrollElement& element) {
    if (!element.IsLocked()) {
        if (MainMenu::Instance) MainMenu::Instance->LoadLevel(element.Name());
        return;
    }
    // A balance equal to the price is enough; with less, the click does nothing.
    if (Coins() < element.Price()) return;
    // The box outlives this call, so the tile is held through a Ref and tested again before the
    // purchase.
    Ref<ScrollElement> tile(&element);
    MessageBox::Show(FormatText(Sl::GetValue("BuyDialog"), {element.Text()}),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([this, tile](const std::string&) {
                         if (tile) Buy(*tile);
                     }));
}

void LevelsScreen::Buy(ScrollElement& element) {
    // With 700 coins and a price of 500, the counter heads for 200 and 200 is saved. The purchase
    // is then stored under the tile's name, the key the panel looks up when it builds its tiles.
    SetCoins(Coins() - element.Price());
    element.SetIsLocked(false);
    UserData::SetAndSaveItemBuyStatus(element.Name(), true);
}

}  // namespace rt
