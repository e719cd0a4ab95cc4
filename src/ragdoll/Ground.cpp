#include "ragdoll/Ground.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {
RT_REGISTER_COMPONENT(Ground)
}
