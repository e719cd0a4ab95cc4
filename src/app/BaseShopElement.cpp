/*
 * Registers the shop item base as a component; its behaviour is inline in the class.
 */
#include "app/BaseShopElement.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {
RT_REGISTER_COMPONENT(BaseShopElement)
}
