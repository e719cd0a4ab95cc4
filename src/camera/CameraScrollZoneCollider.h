#pragma once
// A world collider over which a press may scroll the editor camera.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class CameraScrollZoneCollider : public Component, public IPointerHandler {
    RT_COMPONENT(CameraScrollZoneCollider)
public:
    unsigned PointerEvents() const override { return PointerEvent::Enter | PointerEvent::Exit; }
    void OnPointerEnter(PointerEventData&) override { ++_enters; }
    void OnPointerExit(PointerEventData&) override { --_enters; }
    bool InZone() const { return _enters > 0; }

private:
    int _enters = 0;
};

}  // namespace rt
