#pragma once
// Clips the object's children to its rectangle (scroll views). The graphic on the same object
// gives the mask's place and is drawn unless showMaskGraphic is off. Clipping is by the screen
// rectangle that bounds it, so a rotated mask clips to its bounds.
#include "platform/core/Component.h"

namespace rt {

class Mask final : public Component {
    RT_COMPONENT(Mask)
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { _showMaskGraphic = on; }
    void Fields(FieldVisitor& v) override;

private:
    bool _showMaskGraphic = true;
};

}  // namespace rt
