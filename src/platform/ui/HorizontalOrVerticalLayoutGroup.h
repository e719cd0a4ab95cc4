#pragma once
// Children in one row (horizontal) or one column (vertical) with spacing. By default children
// keep their own size; with childControl a child takes its preferred size (LayoutElement, text,
// sprite), and with childForceExpand the spare room is shared out among the children.
#include "platform/ui/LayoutGroup.h"

namespace rt {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    // axis 0 width, 1 height.
    bool ChildControl(int axis) const { return axis == 0 ? _childControlWidth : _childControlHeight; }
    void SetChildControl(int axis, bool on) { (axis == 0 ? _childControlWidth : _childControlHeight) = on; }
    bool ChildForceExpand(int axis) const { return axis == 0 ? _childForceExpandWidth : _childForceExpandHeight; }
    void SetChildForceExpand(int axis, bool on) { (axis == 0 ? _childForceExpandWidth : _childForceExpandHeight) = on; }

    void Arrange() override;
    float MinSize(int axis) const override { return Totals(axis).min; }
    float PreferredSize(int axis) const override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
    void Fields(FieldVisitor& v) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;

    bool _vertical;
    float _spacing = 0;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};

}  // namespace rt
