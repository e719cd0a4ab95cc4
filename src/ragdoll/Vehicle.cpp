#include "ragdoll/Vehicle.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {
RT_REGISTER_COMPONENT(Vehicle)
}
