/*
 * Computes a canvas's scale factor, either as a fixed value or from the ratios of the screen size
 * to a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace rt {

RT_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Guards the divisions and the logarithms below, which need positive ratios.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float wx = screen.x / reference.x;
    const float wy = screen.y / reference.y;
    switch (mode) {
        // For ratios 2 and 1.5, Expand takes 1.5, so the whole reference area fits; Shrink takes
        // 2, so the reference covers the screen and may overflow one axis.
        case ScreenMatchMode::Expand: return std::min(wx, wy);
        case ScreenMatchMode::Shrink: return std::max(wx, wy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which blend to 0 and give a factor
            // of 1; a plain average would give 1.25.
            const float blended = Mathf::LerpUnclamped(std::log2(wx), std::log2(wy), Mathf::Clamp01(match));
            return std::exp2(blended);
        }
    }
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1;
    return ScaleWithScreenSize(screenSize, _referenceResolution, _screenMatchMode, _matchWidthOrHeight);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", _uiScaleMode);
    v("referenceResolution", _referenceResolution);
    v("screenMatchMode", _screenMatchMode);
    v("matchWidthOrHeight", _matchWidthOrHeight);
    v("scaleFactor", _scaleFactor);
}

}  // namespace rt
