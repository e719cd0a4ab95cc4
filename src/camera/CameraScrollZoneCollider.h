#pragma once
// A world collider over which a press may scroll the editor camera.
#include "camera/CameraScrollZone.h"

namespace rt {

class CameraScrollZoneCollider final : public CameraScrollZone {
    RT_COMPONENT(CameraScrollZoneCollider)
};

}  // namespace rt
