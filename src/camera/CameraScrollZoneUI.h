#pragma once
// An area of the user interface over which a press may scroll the editor camera: the part of the
// screen that shows the level, as opposed to the panels.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class CameraScrollZoneUI : public Component, public IPointerHandler {
    RT_COMPONENT(CameraScrollZoneUI)
public:
    // Presses pass through to the level's items below the zone.
    unsigned PointerEvents() const override { return PointerEvent::Enter | PointerEvent::Exit; }
    void OnPointerEnter(PointerEventData&) override { ++_enters; }
    void OnPointerExit(PointerEventData&) override { --_enters; }
    bool InZone() const { return _enters > 0; }

private:
    int _enters = 0;
};

}  // namespace rt
