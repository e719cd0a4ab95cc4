/*
 * Registers Probe, so that templates can name it by type.
 */
#include "Probe.h"

namespace rt::test {
RT_REGISTER_COMPONENT(Probe)
}
