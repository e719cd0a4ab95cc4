#pragma once
// Clips the object's children to its rectangle without needing a graphic; children wholly outside
// are not drawn and cannot be hit.
#include "platform/core/Component.h"

namespace rt {

class RectMask2D final : public Component {
    RT_COMPONENT(RectMask2D)
};

}  // namespace rt
