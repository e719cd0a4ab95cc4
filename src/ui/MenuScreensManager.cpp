/*
 * Keeps one current menu screen and a newest-first history, and moves between them by hiding the
 * old screen and showing the new one over the same time. Both ways of changing screen, forward and
 * back, end by matching the backdrop and the back button to the new screen. Awake switches the
 * screens off and Start records where the back button belongs, so both must run before the first
 * screen is shown.
 */
#include "ui/MenuScreensManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"

namespace rt {

RT_REGISTER_COMPONENT(MenuScreensManager)

MenuScreensManager* MenuScreensManager::Instanse = nullptr;

// The current screen and the history are left out, as they are built at run time.
void MenuScreensManager::Fields(FieldVisitor& v) {
    v("_screens", _screens);
    v("_showTime", _showTime);
    v("_whiteBack", _whiteBack);
    v("_backAlpha", _backAlpha);
    v("_backButton", _backButton);
}

void MenuScreensManager::Awake() {
    Instanse = this;
    if (_backButton) {
        _backButton->GetGameObject().SetActive(false);
        _backButton->onClick.Add([this] { ShowPrevious(); });
    }
    for (const auto& s : _screens)
        if (s) s->GetGameObject().SetActive(false);
}

void MenuScreensManager::Start() {
    if (!_backButton) return;
    // The laid-out place: the button has been off since the scene woke, so lay it out first.
    Canvas::ForceUpdateCanvases();
    if (auto* rect = _backButton->GetComponent<RectTransform>()) rect->Apply();
    Transform& t = _backButton->GetTransform();
    // The resting place must be saved before the move, since the hidden place is computed from it:
    // a button resting at x 100 waits at x 600.
    _backButtonPosition = t.Position();
    t.SetPosition(HiddenBackButtonPosition());
}

void MenuScreensManager::OnDestroy() {
    // The click listener captures this manager, so it must not outlive it.
    if (_backButton) _backButton->onClick.Clear();
    // A newer manager may already have taken the pointer; it is cleared only by its owner.
    if (Instanse == this) Instanse = nullptr;
}

// An unknown name finds no screen, and ShowScreen ignores null.
void MenuScreensManager::Show(const std::string& typeName) {
    ShowScreen(Find([&](const BaseMenuScreen& s) { return typeName == s.TypeName(); }));
}

bool MenuScreensManager::Has(const std::string& typeName) const {
    return Find([&](const BaseMenuScreen& s) { return typeName == s.TypeName(); }) != nullptr;
}

void MenuScreensManager::ShowScreen(BaseMenuScreen* screen) {
    if (!screen || screen == _current) return;
    if (_current) _current->Hide(_showTime);
    _current = screen;
    // The screen is already Current() when its Show runs, but it enters the history only
    // afterwards.
    _current->Show(_showTime);
    CheckForBackground(_current);
    _history.insert(_history.begin(), _current);
}

void MenuScreensManager::ShowPrevious() {
    // The last remaining entry is never removed, so going back from the first screen does nothing.
    if (_history.size() <= 1) return;
    // Dropping entry 0 uncovers the screen before it: C, B, A becomes B, A and B is shown. Nothing
    // is pushed, so there is no way forward again.
    _history.erase(_history.begin());
    if (_current) _current->Hide(_showTime);
    _current = _history.front();
    _current->Show(_showTime);
    CheckForBackground(_current);
}

void MenuScreensManager::CheckForBackground(BaseMenuScreen* screen) {
    if (!screen || !_whiteBack || !_backButton) return;
    UiImage* back = _whiteBack.Get();
    Transform& button = _backButton->GetTransform();
    Tweens::Kill(back);
    Tweens::Kill(&button);
    GameObject& backObject = back->GetGameObject();
    GameObject& buttonObject = _backButton->GetGameObject();
    if (screen->IsShowBackground() && !backObject.ActiveSelf()) {
        backObject.SetActive(true);
        UiTweens::Fade(*back, _backAlpha, _showTime).SetEase(Ease::OutCubic).SetUpdate(TweenUpdate::Unscaled);
        buttonObject.SetActive(true);
        Tweens::Move(button, _backButtonPosition, _showTime).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
    } else if (!screen->IsShowBackground() && backObject.ActiveSelf()) {
        // The backdrop and the button are switched off only when their tweens complete; doing it
        // sooner would cut the animation short.
        UiTweens::Fade(*back, 0, _showTime)
            .SetEase(Ease::OutCubic)
            .SetUpdate(TweenUpdate::Unscaled)
            .OnComplete([&backObject] { backObject.SetActive(false); });
        Tweens::Move(button, HiddenBackButtonPosition(), _showTime)
            .SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled)
            .OnComplete([&buttonObject] { buttonObject.SetActive(false); });
    }
}

}  // namespace rt
