#pragma once
// Overrides the sizes a layout group reads from a child (-1: not set), or takes it out of the
// layout altogether.
#include "platform/core/Component.h"

namespace rt {

class LayoutElement final : public Component {
    RT_COMPONENT(LayoutElement)
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on) { _ignoreLayout = on; }
    // axis 0 width, 1 height.
    float Min(int axis) const { return axis == 0 ? _minWidth : _minHeight; }
    float Preferred(int axis) const { return axis == 0 ? _preferredWidth : _preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? _flexibleWidth : _flexibleHeight; }
    void SetMin(int axis, float v) { (axis == 0 ? _minWidth : _minHeight) = v; }
    void SetPreferred(int axis, float v) { (axis == 0 ? _preferredWidth : _preferredHeight) = v; }
    void SetFlexible(int axis, float v) { (axis == 0 ? _flexibleWidth : _flexibleHeight) = v; }

    void Fields(FieldVisitor& v) override;

private:
    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

}  // namespace rt
