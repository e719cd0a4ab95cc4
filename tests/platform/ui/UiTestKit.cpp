/*
 * Registers PointerProbe with the component registry, from a single source file.
 */
#include "UiTestKit.h"

#include "platform/core/ComponentRegistry.h"

namespace rt::test {
RT_REGISTER_COMPONENT(PointerProbe)
}  // namespace rt::test
