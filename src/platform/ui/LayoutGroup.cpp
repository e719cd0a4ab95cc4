/*
 * Gives the concrete layout groups their common steps: collect the children that take part, work
 * out where content starts on an axis, and place a child there. Sizes are read from the
 * RectTransform at each call and nothing is cached, so a new padding or alignment counts from the
 * next arrangement on.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace rt {

void RectOffset::Fields(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
}

RectTransform& LayoutGroup::Self() const { return RectTransform::Of(GetGameObject()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : GetGameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* e = child->GetComponent<LayoutElement>(); e && e->Enabled() && e->IgnoreLayout())
            continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFraction(_childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const Vector2 size = Self().Size();
    const float available = axis == 0 ? size.x : size.y;
    const float surplus = available - required;
    // With a width of 200, padding of 10 on both sides and content of 100, the surplus is 80; an
    // alignment fraction of 0.5 starts at 10 + 40 = 50. Content that is too large makes the
    // surplus negative and moves the start back by the same fraction.
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // sizeDelta equals the size once the anchors on this axis coincide, which the placement below
    // brings about.
    const Vector2 sd = child.SizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", _padding);
    v("childAlignment", _childAlignment);
}

}  // namespace rt
