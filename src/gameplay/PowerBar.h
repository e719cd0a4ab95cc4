#pragma once
// The launch power bar: a filled image that grows and warms from its low to its high colour as
// the value rises.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class UiImage;

class PowerBar : public Component {
    RT_COMPONENT(PowerBar)
public:
    float Value() const;
    // Clamped to 0..1.
    void SetValue(float value);

    void Fields(FieldVisitor& v) override;
    void Awake() override;

private:
    Ref<UiImage> _image;
    float _scale = 1.25f;
    Color _minColor{0.75f, 0.25f, 0.25f, 1};
    Color _maxColor{0.75f, 0.75f, 0.25f, 1};
    float _value = 0;
};

}  // namespace rt
