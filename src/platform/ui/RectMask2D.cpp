/*
 * Registers the component, which adds no state of its own.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(RectMask2D)

}  // namespace rt
