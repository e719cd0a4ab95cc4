/*
 * Registers the element that records fewer rotation and scale axes.
 */
#include "replay/ReplayElement2D.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {
RT_REGISTER_COMPONENT(ReplayElement2D)
}
