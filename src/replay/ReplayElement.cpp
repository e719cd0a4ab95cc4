/*
 * Registers the element that records every rotation and scale axis.
 */
#include "replay/ReplayElement.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {
RT_REGISTER_COMPONENT(ReplayElement)
}
