#pragma once
// Turns each frame's pointer samples into pointer events: for every pointer the topmost object
// under it (found by the hit function: UI first, then world colliders) is hovered, takes the press,
// and only the object that took a pointer's press gets that pointer's release; a click is a
// release over the same handler the press went to, unless a drag began in between.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class GameObject;

// One pointer's state in this frame. The mouse is sampled every frame (it hovers without a
// press); a finger from the frame it touches to the frame it lifts.
struct PointerSample {
    int id = kMousePointerId;
    bool isTouch = false;
    Vector2 position;   // screen pixels, y up
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame (both: a tap within one frame)
    Vector2 scroll;     // wheel notches this frame
};

struct PointerHit {
    GameObject* object = nullptr;
    bool world = false;
    Vector3 worldPosition;
};

class PointerRouter {
public:
    using HitFunction = std::function<PointerHit(Vector2 screen)>;

    // Pixels a pressed pointer must travel before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    // Called with the raw hit of every press before the press is delivered (selection changes).
    void SetPressObserver(std::function<void(GameObject* hit, PointerEventData&)> observer) {
        _pressObserver = std::move(observer);
    }

    // Routes one frame. Pointers missing from the samples are treated as gone: a finger that
    // vanished is released where it was last seen.
    void Process(const std::vector<PointerSample>& samples, const HitFunction& hit, float now);
    // Forgets every pointer, sending exits and ends of drags (scene changes, focus loss).
    void Reset();
    // Forgets every pointer without events (the objects are going away).
    void Forget() { _pointers.clear(); }

    // The object a pointer is over (null when none), and whether it is a UI element.
    GameObject* Hovered(int pointerId) const;
    bool IsOverUi(int pointerId) const;
    bool IsPressed(int pointerId) const;
    std::vector<int> ActivePointers() const;

    // The first object from go up with a live handler of that kind.
    static GameObject* HandlerFor(GameObject* go, PointerEvent kind);
    // Calls that kind on every live handler on go; false when none took it.
    static bool Execute(GameObject* go, PointerEvent kind, PointerEventData& data);

private:
    struct State {
        PointerEventData data;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> raw;  // the raw hit
        std::vector<Ref<GameObject>> hovered;  // the hovered chain, hit first
        bool hitWorld = false;
        bool down = false;
        bool eligibleForClick = false;
        Ref<GameObject> lastPress;
        float lastPressTime = -1;
        bool seen = false;
    };
    void Press(State& s, float now);
    void Release(State& s, GameObject* hit);
    void Move(State& s, GameObject* hit);
    void DragStep(State& s);
    void Hover(State& s, GameObject* target);
    static void Fill(State& s, GameObject* hit);

    std::map<int, State> _pointers;
    float _dragThreshold = 10;
    std::function<void(GameObject*, PointerEventData&)> _pressObserver;
};

}  // namespace rt
