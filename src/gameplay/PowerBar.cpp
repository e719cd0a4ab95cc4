/*
 * Keeps the bar's size, fill and colour in step by setting them together from one clamped value.
 */
#include "gameplay/PowerBar.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

namespace rt {

RT_REGISTER_COMPONENT(PowerBar)

void PowerBar::Fields(FieldVisitor& v) {
    v("_image", _image);
    v("_scale", _scale);
    v("_minColor", _minColor);
    v("_maxColor", _maxColor);
    v("Value", _value);
}

void PowerBar::Awake() {
    if (!_image) _image = GetComponent<UiImage>();
    SetValue(_value);
}

// The image's fill wins over the stored value when there is an image.
float PowerBar::Value() const { return _image ? _image->FillAmount() : _value; }

void PowerBar::SetValue(float value) {
    _value = Mathf::Clamp01(value);
    // With a scale of 1.25, half power gives a size of 1.125.
    const float s = 1 + (_scale - 1) * _value;
    GetTransform().SetLocalScale({s, s, s});
    if (!_image) return;
    _image->SetFillAmount(_value);
    _image->SetColor(Color::Lerp(_minColor, _maxColor, _value));
}

}  // namespace rt
