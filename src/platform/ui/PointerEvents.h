#pragma once
// Pointer events for components: a mouse or a finger pressing, releasing, clicking, entering,
// leaving, dragging and scrolling over UI elements or world colliders. Any component can take
// them by also deriving from IPointerHandler. An event goes to the hit object, or up to the first
// parent with a handler for that kind; enter and exit go to every object that the pointer's
// hovered chain gains or loses.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rt {

class GameObject;

enum class PointerEvent : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    Enter = 1u << 3,
    Exit = 1u << 4,
    InitializePotentialDrag = 1u << 5,
    BeginDrag = 1u << 6,
    Drag = 1u << 7,
    EndDrag = 1u << 8,
    Scroll = 1u << 9,
};
constexpr unsigned operator|(PointerEvent a, PointerEvent b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }
constexpr unsigned operator|(unsigned a, PointerEvent b) { return a | static_cast<unsigned>(b); }
constexpr bool Has(unsigned mask, PointerEvent e) { return (mask & static_cast<unsigned>(e)) != 0; }

// What a button-like handler takes by default: drags and scrolls pass on to the parents (so a
// list of buttons inside a scroll view still scrolls).
constexpr unsigned kButtonPointerEvents = PointerEvent::Down | PointerEvent::Up | PointerEvent::Click |
                                          PointerEvent::Enter | PointerEvent::Exit;
constexpr unsigned kDragPointerEvents = PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag |
                                        PointerEvent::Drag | PointerEvent::EndDrag;

// The mouse (its left button) is pointer -1; fingers keep their touch ids (0 and up).
constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    bool isTouch = false;
    // Screen pixels, origin bottom-left, y up (also UI world units).
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel notches: y > 0 away from the user.
    Vector2 scrollDelta;
    // The object the pointer is over now (the raw hit), and where the press landed.
    GameObject* hovered = nullptr;
    GameObject* pressed = nullptr;
    // The world point under the pointer when the hit was a world collider.
    bool worldHit = false;
    Vector3 worldPosition;
    bool dragging = false;
    // A handler of InitializePotentialDrag may clear this to start dragging at once (sliders).
    bool useDragThreshold = true;
    // Presses of the same object within a short time count up (double taps).
    int clickCount = 0;
    float pressTime = 0;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The kinds this handler takes; the others bubble up past it.
    virtual unsigned PointerEvents() const { return kButtonPointerEvents; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    // Release over the object that took the press, without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace rt
