#pragma once
// Base of the layout groups: they place the object's active children (those with a
// RectTransform and not ignoring layout) in its rectangle at every layout pass while enabled.
// Switching a group off leaves the children where they are (refilling a list without laying it
// out per change), switching it on lays them out at the next pass. A placed child is anchored to
// the top-left corner of the group.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace rt {

class RectTransform;
class FieldVisitor;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    void Fields(FieldVisitor& v);
};

class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset p) { _padding = p; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    // Places the children (the layout pass calls it).
    virtual void Arrange() = 0;
    // What the group needs along an axis (0 width, 1 height), padding included.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const { return 0; }

    void Fields(FieldVisitor& v) override;

protected:
    std::vector<RectTransform*> RectChildren() const;
    RectTransform& Self() const;
    // Offset from the top-left inner corner for content of this size (padding excluded).
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Puts a child `pos` in from the left (axis 0) or top (axis 1) edge, with that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace rt
