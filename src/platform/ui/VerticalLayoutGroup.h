#pragma once
// Children one below the other, top to bottom.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rt {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    RT_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace rt
