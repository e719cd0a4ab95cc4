#pragma once
// An animated integer on a text element (coin counters, goal rewards): the shown number runs to
// each new target and the element pulses. Runs on unscaled time, so it counts while paused.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"

namespace rt {

class Text;

class DynamicText : public Component {
    RT_COMPONENT(DynamicText)
public:
    int Value() const { return _value; }
    void SetValue(int value);
    int CurrentValue() const { return Mathf::RoundToInt(_current); }
    // Target and shown value at once, without animation.
    void Clear(int value);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();

    int _value = 0;
    float _current = 0;
    float _changeTime = 1;
    Ease _easeType = Ease::OutExpo;
    bool _isScaleChange = true;
    float _scaleChangeTime = 0.5f;
    float _scaleChangeValue = 1.25f;
    Vector3 _scale{1, 1, 1};
    bool _isReady = false;
    Text* _text = nullptr;
};

}  // namespace rt
