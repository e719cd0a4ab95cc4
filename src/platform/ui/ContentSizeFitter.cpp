/*
 * Resizes an object's rectangle to its minimum or preferred content size, one axis after the
 * other, using the sizes LayoutUtility reports.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace rt {

RT_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Fit() {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    // Width first: a grid's or a wrapped text's preferred height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
        // An unconstrained axis keeps its current size.
        if (mode == FitMode::Unconstrained) continue;
        const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(GetGameObject(), axis)
                                                    : LayoutUtility::PreferredSize(GetGameObject(), axis);
        // The size is written inside the loop, so the height query in the second round already
        // sees the new width.
        rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("horizontalFit", _horizontalFit);
    v("verticalFit", _verticalFit);
}

}  // namespace rt
