#pragma once
// Children side by side, left to right.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rt {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    RT_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace rt
