#pragma once
// Counts the pointers over a zone in which a press may scroll the editor camera. The two kinds of
// zone differ only in what the pointer finds: a world collider or a user-interface area.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class CameraScrollZone : public Component, public IPointerHandler {
public:
    // Only enter and exit: presses pass through to what lies below the zone.
    unsigned PointerEvents() const override { return PointerEvent::Enter | PointerEvent::Exit; }
    void OnPointerEnter(PointerEventData&) override { ++_enters; }
    void OnPointerExit(PointerEventData&) override { --_enters; }
    bool InZone() const { return _enters > 0; }

private:
    int _enters = 0;
};

}  // namespace rt
