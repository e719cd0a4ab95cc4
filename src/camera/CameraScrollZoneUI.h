#pragma once
// An area of the user interface over which a press may scroll the editor camera: the part of the
// screen that shows the level, as opposed to the panels.
#include "camera/CameraScrollZone.h"

namespace rt {

class CameraScrollZoneUI final : public CameraScrollZone {
    RT_COMPONENT(CameraScrollZoneUI)
};

}  // namespace rt
