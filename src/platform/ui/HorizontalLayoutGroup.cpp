/*
 * Registers the row layout; its base class does the arranging.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace rt
