/*
 * Registers the vertical layout group with the platform's component registry.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace rt
