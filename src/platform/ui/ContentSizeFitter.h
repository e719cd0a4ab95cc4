#pragma once
// Sizes the object to what it contains (a scroll view's content to its grid of tiles, a label to
// its text) at every layout pass, along the axes asked for.
#include "platform/core/Component.h"

namespace rt {

class ContentSizeFitter final : public Component {
    RT_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode m) { _horizontalFit = m; }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode m) { _verticalFit = m; }

    // Applies the fit (the layout pass calls it before the object's own layout group runs).
    void Fit();
    void Fields(FieldVisitor& v) override;

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace rt
