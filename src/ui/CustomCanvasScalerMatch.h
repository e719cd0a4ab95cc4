#pragma once
// Adapts a canvas's width-or-height match to the screen's shape: narrower screens than the
// 1520 x 720 reference match one way, wider ones the other.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class CustomCanvasScalerMatch : public Component {
    RT_COMPONENT(CustomCanvasScalerMatch)
public:
    void Awake() override;
    void Fields(FieldVisitor& v) override;
    // The match for a camera aspect (width over height), or `laidOut` near the reference shape.
    float MatchFor(float aspect, float laidOut) const;

private:
    int _standartWidth = 1520;
    int _standartHeight = 720;
    float _lessStandartMatch = 0;
    float _overStandartMatch = 0.5f;
};

}  // namespace rt
