/*
 * Counts a displayed integer toward its target by tweening a float, which Show rounds into the
 * text. SetValue stores the target at once and animates the rest, while Clear stops the count and
 * sets both values. Until Awake has found the text, SetValue only stores.
 */
#include "gameplay/DynamicText.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(DynamicText)

void DynamicText::Fields(FieldVisitor& v) {
    v("ChangeTime", _changeTime);
    v("EaseType", _easeType);
    v("IsScaleChange", _isScaleChange);
    v("ScaleChangeTime", _scaleChangeTime);
    v("ScaleChangeValue", _scaleChangeValue);
}

void DynamicText::Awake() {
    _scale = GetTransform().LocalScale();
    _text = GetGameObject().GetComponentInChildren<Text>(true);
    _isReady = true;
    Clear(0);
}

void DynamicText::SetValue(int value) {
    _value = value;
    if (!_isReady) return;
    Tween::To(this, "_current", [this] { return _current; },
              [this](float f) {
                  _current = f;
                  Show();
              },
              static_cast<float>(value), _changeTime)
        .SetEase(_easeType)
        .SetUpdate(TweenUpdate::Unscaled);
    if (_isScaleChange) {
        Transform& t = GetTransform();
        // Returning to the rest scale first keeps an interrupted pulse from becoming the size the
        // next one returns to. By default it takes 0.125 s up and 0.125 s back.
        t.SetLocalScale(_scale);
        Tweens::Scale(t, _scale * _scaleChangeValue, _scaleChangeTime * 0.25f)
            .SetLoops(2, LoopType::Yoyo)
            .SetUpdate(TweenUpdate::Unscaled);
    }
}

void DynamicText::Clear(int value) {
    Tweens::Kill(this);
    _value = value;
    _current = static_cast<float>(value);
    Show();
}

void DynamicText::Show() {
    if (_text) _text->SetText(std::to_string(CurrentValue()));
}

void DynamicText::OnDestroy() {
    Tweens::Kill(this);
    // The pulse belongs to the transform, so the kill above misses it.
    if (_isScaleChange) Tweens::Kill(&GetTransform());
}

}  // namespace rt
