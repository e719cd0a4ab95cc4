/*
 * Keeps a value inside a range and places the fill and handle to match. Value changes from code
 * and from the pointer end in Set, which clamps, stores, updates the visuals and then notifies. A
 * press or drag reaches it through UpdateDrag, which turns the pointer's place on the track into a
 * normalized value, less the _grabOffset taken at the press.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rt {

RT_REGISTER_COMPONENT(Slider)

float Slider::Clamp(float v) const {
    // The minimum may be larger than the maximum, so the limits are sorted before clamping.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = static_cast<float>(Mathf::RoundToInt(v));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    const bool changed = next != _value;
    _value = next;
    // Needed even when the value is unchanged, because the range may have moved: a value of 5 sits
    // at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range has no position within it and counts as the start.
    if (_minValue == _maxValue) return 0;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(_minValue, _maxValue, n)); }

// The handle's parent is tried before the fill's; this object's own rectangle is the last resort.
RectTransform* Slider::Track() const {
    for (const Ref<RectTransform>* r : {&_handleRect, &_fillRect})
        if (const RectTransform* rt = r->Get())
            if (GameObject* parent = rt->GetGameObject().Parent())
                if (RectTransform* track = parent->GetComponent<RectTransform>()) return track;
    return GetGameObject().GetComponent<RectTransform>();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At 0.3 the fill spans 0..0.3 of its parent, or 0.7..1 when reversed; across the axis it
        // keeps the full 0..1.
        if (Reversed()) (axis == 0 ? lo.x : lo.y) = 1 - n;
        else (axis == 0 ? hi.x : hi.y) = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle's size there comes from its
        // sizeDelta alone.
        const float at = Reversed() ? 1 - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& d) {
    RectTransform* track = Track();
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocal(d.position, local)) return;
    const rt::Rect r = track->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    local -= _grabOffset;
    // The track's local origin is its pivot, so its lower edge is subtracted first: with x at
    // -100, a width of 200 and the pointer at 50, t is 0.75, and 0.25 when reversed.
    const float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(d);
    // Grabbing the handle keeps it under the pointer; pressing the track jumps there.
    _grabOffset = {};
    if (RectTransform* handle = _handleRect.Get(); handle && handle->ContainsScreenPoint(d.position)) {
        Vector2 inHandle;
        if (handle->ScreenPointToLocal(d.position, inHandle)) {
            const rt::Rect hr = handle->GetRect();
            // Measured from the handle's centre, not its pivot. Only the part along the slider's
            // axis is kept.
            _grabOffset = inHandle - hr.center();
            if (Axis() == 0) _grabOffset.y = 0;
            else _grabOffset.x = 0;
        }
        // Grabbing the handle leaves the value alone until the pointer is dragged.
        return;
    }
    UpdateDrag(d);
}

void Slider::OnInitializePotentialDrag(PointerEventData& d) { d.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& d) {
    // Checked on each move, so a slider disabled during a drag stops following.
    if (!IsInteractable()) return;
    UpdateDrag(d);
}

// Brings a value set through Fields into range and places the visuals without telling listeners.
void Slider::Start() { Set(_value, false); }

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", _minValue);
    v("maxValue", _maxValue);
    v("wholeNumbers", _wholeNumbers);
    v("value", _value);
    v("direction", _direction);
    v("fillRect", _fillRect);
    v("handleRect", _handleRect);
}

}  // namespace rt
