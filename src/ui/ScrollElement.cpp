/*
 * Fills a list tile from one catalog entry and passes clicks on its button to the owner given to
 * Init. Awake has to run before Init, because it caches the button and the authored price colour
 * that an unaffordable price falls back on. The lock state reads the money flag, so the money flag
 * is set first.
 */
#include "ui/ScrollElement.h"

#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextCase.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/IClickPerformable.h"

namespace rt {

RT_REGISTER_COMPONENT(ScrollElement)

void ScrollElement::Fields(FieldVisitor& v) {
    v("_image", _image);
    v("_text", _text);
    v("_lock", _lock);
    v("_lockImage", _lockImage);
    v("_buyPrice", _buyPrice);
    v("_canBuyColor", _canBuyColor);
}

void ScrollElement::Awake() {
    _button = GetComponent<rt::Button>();
    if (_button)
        _clickHandle = _button->onClick.Add([this] {
            // The owner is read at click time, so a tile that was never given one ignores the
            // click.
            if (_owner) _owner->PerformElementClick(*this);
        });
    _rect = GetComponent<RectTransform>();
    if (_buyPrice) _originPriceColor = _buyPrice->GetColor();
}

void ScrollElement::OnDestroy() {
    if (_button) _button->onClick.Remove(_clickHandle);
    if (_lockImage) Tweens::KillOn(_lockImage->GetGameObject());
}

void ScrollElement::Init(IClickPerformable* owner, std::shared_ptr<Sprite> image, const std::string& elementName,
                         int price, bool isAvailable, bool isEnoughMoney, bool isLock) {
    _owner = owner;
    if (_image) {
        // Tested before the move below empties the pointer.
        const bool has = image != nullptr;
        _image->SetSprite(std::move(image));
        _image->GetGameObject().SetActive(has);
    }
    _name = elementName;
    if (_text) _text->SetText(ToUpperUtf8(Sl::GetValue(elementName)));
    _priceValue = price;
    if (_buyPrice) _buyPrice->SetText(std::to_string(price));
    SetIsEnoughMoney(isEnoughMoney);
    // Locked only when both flags are false.
    SetIsLocked(!(isAvailable || isLock));
}

std::string ScrollElement::Text() const { return _text ? _text->GetText() : std::string(); }

bool ScrollElement::IsLocked() const { return _lock && _lock->ActiveSelf(); }

void ScrollElement::SetIsEnoughMoney(bool enough) {
    _enoughMoney = enough;
    if (_buyPrice) _buyPrice->SetColor(enough ? _canBuyColor : _originPriceColor);
}

void ScrollElement::SetIsLocked(bool locked) {
    if (!_lock) return;
    _lock->SetActive(locked);
    // A locked tile can still be pressed if the player can afford it.
    if (_button) _button->SetInteractable(!locked || _enoughMoney);
    if (!_lockImage) return;
    Transform& padlock = _lockImage->GetTransform();
    Tweens::Kill(&padlock);
    // A stopped tween leaves the padlock at whatever angle and size it had reached, so both are
    // reset first.
    padlock.SetLocalRotation(Quaternion::Identity());
    padlock.SetLocalScale(Vector3::One());
    if (!(locked && _enoughMoney)) return;
    // An affordable lock pulses and wobbles to invite the purchase.
    padlock.SetLocalScale({1.1f, 1.1f, 1.1f});
    // Shrinks from 1.1 to 1 in half a second and back, even while game time is paused.
    Tweens::Scale(padlock, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutCubic).SetUpdate(TweenUpdate::Unscaled);
    // A new shake offset about every fifth frame at 60 frames a second.
    Tweens::ShakeRotation(padlock, 0.5f, {0, 0, 10}, 24, 90, false)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::OutCubic)
        .SetUpdate(TweenUpdate::Unscaled);
}

}  // namespace rt
