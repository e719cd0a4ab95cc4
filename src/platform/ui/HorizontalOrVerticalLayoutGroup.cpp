/*
 * Lays children out in one line, treating the axis along the line differently from the one across
 * it. ChildSizes() gives a child's minimum, preferred and flexible size, Totals() combines these
 * into what the group reports to its own parent layout, and Arrange() uses both to divide the
 * actual size. Children whose size is not controlled still get a slot, but are only positioned
 * inside it.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace rt {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    Sizes s;
    if (!ChildControl(axis)) {
        const Vector2 sd = child.SizeDelta();
        // An uncontrolled child can neither shrink nor grow, so its own size serves as both
        // minimum and preferred.
        s.min = s.preferred = axis == 0 ? sd.x : sd.y;
    } else {
        const GameObject& go = child.GetGameObject();
        s.min = LayoutUtility::MinSize(go, axis);
        s.preferred = LayoutUtility::PreferredSize(go, axis);
        s.flexible = LayoutUtility::FlexibleSize(go, axis);
    }
    // Forced expansion gives a weight of at least 1, so the slot grows even where the child keeps
    // its size.
    if (ChildForceExpand(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    const bool across = _vertical != (axis == 1);
    Sizes t{padding, padding, 0};
    const auto children = RectChildren();
    for (const RectTransform* c : children) {
        const Sizes s = ChildSizes(*c, axis);
        // Across the line the largest child decides; along it the sizes add up.
        if (across) {
            t.min = std::max(t.min, s.min + padding);
            t.preferred = std::max(t.preferred, s.preferred + padding);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + _spacing;
            t.preferred += s.preferred + _spacing;
            t.flexible += s.flexible;
        }
    }
    // Each child added a spacing, but n children have n - 1 gaps. An empty group added none, so it
    // keeps just its padding.
    if (!across && !children.empty()) {
        t.min -= _spacing;
        t.preferred -= _spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto children = RectChildren();
    // Widths are written before heights are measured, so a child's height can depend on its new
    // width.
    for (int axis = 0; axis < 2; ++axis) {
        const Vector2 own = Self().Size();
        const float size = axis == 0 ? own.x : own.y;
        const bool control = ChildControl(axis);
        const float alignment = AlignmentOnAxis(axis);
        const bool across = _vertical != (axis == 1);
        if (across) {
            const float inner = size - (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
            for (RectTransform* c : children) {
                const Sizes s = ChildSizes(*c, axis);
                // A rigid child stops at its preferred size, a flexible one fills the inner room,
                // and neither goes below its minimum. With inner 200, minimum 50 and preferred
                // 120, the result is 120, or 200 if flexible.
                const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
                const float start = StartOffset(axis, required);
                if (control) {
                    SetChildAlongAxis(*c, axis, start, required);
                } else {
                    const Vector2 sd = c->SizeDelta();
                    SetChildAlongAxis(*c, axis, start + (required - (axis == 0 ? sd.x : sd.y)) * alignment);
                }
            }
            continue;
        }
        const Sizes total = Totals(axis);
        float pos = axis == 0 ? _padding.left : _padding.top;
        float flexibleShare = 0;
        const float surplus = size - total.preferred;
        if (surplus > 0) {
            // Without flexible children the surplus shifts the whole line by its alignment;
            // otherwise it is shared by weight.
            if (total.flexible == 0)
                pos = StartOffset(axis, total.preferred - (axis == 0 ? _padding.Horizontal() : _padding.Vertical()));
            else
                flexibleShare = surplus / total.flexible;
        }
        // Below the preferred total, children shrink by a common fraction. Totals of 100 and 300
        // in a size of 200 give 0.5, so a child ranging from 40 to 120 gets 80. Equal totals would
        // divide by zero.
        const float lerp =
            total.min != total.preferred ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min)) : 0;
        for (RectTransform* c : children) {
            const Sizes s = ChildSizes(*c, axis);
            const float childSize = Mathf::Lerp(s.min, s.preferred, lerp) + s.flexible * flexibleShare;
            if (control) {
                SetChildAlongAxis(*c, axis, pos, childSize);
            } else {
                const Vector2 sd = c->SizeDelta();
                SetChildAlongAxis(*c, axis, pos + (childSize - (axis == 0 ? sd.x : sd.y)) * alignment);
            }
            // Advances by the slot, not by the child's own size, so uncontrolled children keep
            // their shares of the room.
            pos += childSize + _spacing;
        }
    }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("spacing", _spacing);
    v("childControlWidth", _childControlWidth);
    v("childControlHeight", _childControlHeight);
    v("childForceExpandWidth", _childForceExpandWidth);
    v("childForceExpandHeight", _childForceExpandHeight);
}

}  // namespace rt
