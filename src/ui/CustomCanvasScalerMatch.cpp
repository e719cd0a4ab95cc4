/*
 * Chooses the canvas scaler's match on waking, from the main camera's aspect relative to the
 * reference shape.
 */
#include "ui/CustomCanvasScalerMatch.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

namespace rt {

RT_REGISTER_COMPONENT(CustomCanvasScalerMatch)

void CustomCanvasScalerMatch::Fields(FieldVisitor& v) {
    v("_standartWidth", _standartWidth);
    v("_standartHeight", _standartHeight);
    v("_lessStandartMatch", _lessStandartMatch);
    v("_overStandartMatch", _overStandartMatch);
}

float CustomCanvasScalerMatch::MatchFor(float aspect, float laidOut) const {
    // A height of zero or less falls back to the default shape, which avoids dividing by zero.
    const float reference = _standartHeight > 0 ? static_cast<float>(_standartWidth) / _standartHeight : 1520.0f / 720.0f;
    const float r = aspect / reference;
    // Within one percent of the reference the laid-out match stays. With the default 2.11, a 16:9
    // screen gives 0.84 and takes _lessStandartMatch; 20:9 gives 1.05 and takes
    // _overStandartMatch.
    if (r > 1.01f) return _overStandartMatch;
    if (r < 0.99f) return _lessStandartMatch;
    return laidOut;
}

void CustomCanvasScalerMatch::Awake() {
    auto* scaler = GetComponent<CanvasScaler>();
    // Screen-space canvases have no camera of their own: the main camera gives the shape.
    const Camera* cam = Camera::Main();
    if (!scaler || !cam) return;
    scaler->SetMatchWidthOrHeight(MatchFor(cam->Aspect(), scaler->MatchWidthOrHeight()));
}

}  // namespace rt
