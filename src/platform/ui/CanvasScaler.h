#pragma once
// How a canvas scales with the screen: a fixed factor, or scaled from a reference resolution
// (1520 x 720 for this game) matching width, height or a blend of both.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rt {

class CanvasScaler final : public Component {
    RT_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // Canvas units per screen pixel for a screen of that size.
    float ScaleFactorFor(Vector2 screenSize) const;
    // match 0 follows the width, 1 the height; blended on a log scale so that 0.5 treats a
    // screen twice as wide and half as high as the reference like the reference itself.
    static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    ScaleMode UiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { _uiScaleMode = m; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    ScreenMatchMode MatchMode() const { return _screenMatchMode; }
    void SetMatchMode(ScreenMatchMode m) { _screenMatchMode = m; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = Mathf::Clamp01(match); }
    float ConstantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float f) { _scaleFactor = f; }

    void Fields(FieldVisitor& v) override;

private:
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1520, 720};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
    float _scaleFactor = 1;
};

}  // namespace rt
