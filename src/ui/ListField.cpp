/*
 * Keeps a number in its range and turns each new value into button states, a caption, a colour and
 * a ValueChanged event. Both buttons go through Prev or Next, which handle wrapping and leave the
 * rest to SetValue. The limit setters call SetValue only when the current value falls outside.
 */
#include "ui/ListField.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(ListField)

void ListField::Fields(FieldVisitor& v) {
    v("_prevButton", _prevButton);
    v("_nextButton", _nextButton);
    v("_valueText", _valueText);
    v("_minValue", _minValue);
    v("_maxValue", _maxValue);
    v("_loop", _loop);
    v("_textValues", _textValues);
    v("_useColors", _useColors);
    v("_minColor", _minColor);
    v("_maxColor", _maxColor);
    v("_value", _value);
}

// Runs once, from Awake or from an earlier SetValue. The text's own colour has to be read before
// anything tints it.
void ListField::Init() {
    if (_isInited) return;
    _isInited = true;
    if (!_valueText) return;
    _color = _valueText->GetColor();
    if (_useColors) _valueText->SetColor(_minColor);
}

void ListField::Awake() {
    Init();
    if (_prevButton) _prevHandle = _prevButton->onClick.Add([this] { Prev(); });
    if (_nextButton) _nextHandle = _nextButton->onClick.Add([this] { Next(); });
}

void ListField::OnDestroy() {
    if (_prevButton) _prevButton->onClick.Remove(_prevHandle);
    if (_nextButton) _nextButton->onClick.Remove(_nextHandle);
}

void ListField::SetValue(int value) {
    Init();
    _value = Mathf::Clamp(value, _minValue, _maxValue);
    // Without looping, the button that would leave the range is disabled: in 1 to 10, next goes
    // off at 10.
    if (_nextButton) _nextButton->SetInteractable(_loop || _value != _maxValue);
    if (_prevButton) _prevButton->SetInteractable(_loop || _value != _minValue);
    const int d = _value - _minValue;
    // Captions count from the minimum: with a minimum of 1, value 3 takes _textValues[2]. Past the
    // end of the list the number itself is shown.
    TextValue = d < static_cast<int>(_textValues.size()) ? _textValues[d] : std::to_string(_value);
    if (_valueText) {
        _valueText->SetText(TextValueProcessor ? TextValueProcessor(TextValue) : TextValue);
        const float range = static_cast<float>(_maxValue - _minValue);
        // In a range of 1 to 5, value 2 gives 1 / 4 = 0.25 of the way to _maxColor. A single-value
        // range uses _minColor and avoids dividing by zero.
        const float t = range == 0 ? 0.0f : Mathf::Clamp01(d / range);
        _valueText->SetColor(_useColors ? Color::Lerp(_minColor, _maxColor, t) : _color);
    }
    ValueChanged.Invoke(_value);
}

void ListField::Next() {
    int v = _value + 1;
    // When looping from 1 to 10, stepping past 10 gives 11 and wraps to 1; otherwise SetValue
    // clamps 11 back to 10.
    if (v > _maxValue && _loop) v = _minValue;
    SetValue(v);
}

void ListField::Prev() {
    int v = _value - 1;
    if (v < _minValue && _loop) v = _maxValue;
    SetValue(v);
}

void ListField::SetMinValue(int v) {
    _minValue = v;
    if (_value < v) SetValue(v);
}

void ListField::SetMaxValue(int v) {
    _maxValue = v;
    if (_value > v) SetValue(v);
}

}  // namespace rt
