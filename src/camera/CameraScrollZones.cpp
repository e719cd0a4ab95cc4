/*
 * Registers the two zone components, whose behaviour sits in their shared base class.
 */
#include "camera/CameraScrollZoneCollider.h"
#include "camera/CameraScrollZoneUI.h"
#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(CameraScrollZoneCollider)
RT_REGISTER_COMPONENT(CameraScrollZoneUI)

}  // namespace rt
