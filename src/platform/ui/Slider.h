#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider's track
// (the fill's or handle's parent rectangle). The fill stretches from the start to the value,
// the handle sits at the value. onValueChanged runs when the value changes, from code or drag.
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rt {


class Slider : public Selectable {
    RT_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Event<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return _value; }
    // Clamped into the range (and rounded for whole numbers); onValueChanged when it changes.
    void SetValue(float v);
    // Without onValueChanged (filling a panel from saved data).
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; UpdateVisuals(); }
    RectTransform* FillRect() const { return _fillRect.Get(); }
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetFillRect(RectTransform* r) { _fillRect = r; UpdateVisuals(); }
    void SetHandleRect(RectTransform* r) { _handleRect = r; UpdateVisuals(); }

    unsigned PointerEvents() const override { return kButtonPointerEvents | kDragPointerEvents; }
    void OnPointerDown(PointerEventData& d) override;
    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;

    void Start() override;
    void Fields(FieldVisitor& v) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& d);
    int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    RectTransform* Track() const;

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Vector2 _grabOffset;
};

}  // namespace rt
