/*
 * Turns samples into handler calls by keeping one State per pointer id between frames. Process
 * refreshes a state from its sample and the hit function, then updates hovering, runs Press or
 * DragStep, then Release, then scrolling, so a newly hit object gets Enter before Down. HandlerFor
 * picks the receiver by walking up the parents, and Execute calls the handlers on that one object
 * without bubbling. Objects are kept as Refs and read again at several points, because a handler
 * can change or destroy what the state refers to.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"

namespace rt {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// Writes out only when it returns true. The cast is dynamic because IPointerHandler is a separate
// base that a component may or may not derive from.
bool Handles(const Component& c, PointerEvent kind, IPointerHandler*& out) {
    if (c.IsDestroyPending() || !c.IsActiveAndEnabled()) return false;
    auto* h = dynamic_cast<IPointerHandler*>(const_cast<Component*>(&c));
    if (!h || !Has(h->PointerEvents(), kind)) return false;
    out = h;
    return true;
}

void Call(IPointerHandler& h, PointerEvent kind, PointerEventData& d) {
    switch (kind) {
        case PointerEvent::Down: h.OnPointerDown(d); break;
        case PointerEvent::Up: h.OnPointerUp(d); break;
        case PointerEvent::Click: h.OnPointerClick(d); break;
        case PointerEvent::Enter: h.OnPointerEnter(d); break;
        case PointerEvent::Exit: h.OnPointerExit(d); break;
        case PointerEvent::InitializePotentialDrag: h.OnInitializePotentialDrag(d); break;
        case PointerEvent::BeginDrag: h.OnBeginDrag(d); break;
        case PointerEvent::Drag: h.OnDrag(d); break;
        case PointerEvent::EndDrag: h.OnEndDrag(d); break;
        case PointerEvent::Scroll: h.OnScroll(d); break;
    }
}

bool Contains(const std::vector<GameObject*>& chain, const GameObject* go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
}

}  // namespace

GameObject* PointerRouter::HandlerFor(GameObject* go, PointerEvent kind) {
    for (GameObject* o = go; o; o = o->Parent()) {
        // An inactive or dying object is passed over, but the walk still goes on to its parents.
        if (o->IsDestroyPending() || !o->ActiveInHierarchy()) continue;
        IPointerHandler* h = nullptr;
        for (const auto& c : o->Components())
            if (Handles(*c, kind, h)) return o;
    }
    return nullptr;
}

bool PointerRouter::Execute(GameObject* go, PointerEvent kind, PointerEventData& data) {
    if (!go || go->IsDestroyPending() || !go->ActiveInHierarchy()) return false;
    // A handler may add components; walk the ones that were there.
    std::vector<Component*> components;
    for (const auto& c : go->Components()) components.push_back(c.get());
    // Keeps the alive flag readable even if a handler destroys go; the copied component pointers
    // must not be touched after that.
    const auto life = go->Life();
    bool any = false;
    for (Component* c : components) {
        if (!life->alive) break;
        IPointerHandler* h = nullptr;
        // Checked right before each call, so a component that an earlier handler disabled is left
        // out.
        if (!Handles(*c, kind, h)) continue;
        any = true;
        CallHook(*c, "pointer event", [&] { Call(*h, kind, data); });
    }
    return any;
}

void PointerRouter::Fill(State& s, GameObject* hit) {
    s.data.hovered = hit;
    s.data.pressed = s.press.Get();
}

void PointerRouter::Process(const std::vector<PointerSample>& samples, const HitFunction& hit, float now) {
    for (auto& [id, s] : _pointers) s.seen = false;
    std::vector<int> finished;
    for (const PointerSample& sample : samples) {
        // Must be asked before operator[] creates the entry. A new pointer has no earlier
        // position, so its delta is zero instead of a jump from the origin.
        const bool fresh = _pointers.find(sample.id) == _pointers.end();
        State& s = _pointers[sample.id];
        s.seen = true;
        PointerEventData& d = s.data;
        d.pointerId = sample.id;
        d.isTouch = sample.isTouch;
        d.delta = fresh ? Vector2{} : sample.position - d.position;
        d.position = sample.position;
        d.scrollDelta = sample.scroll;
        const PointerHit h = hit(sample.position);
        s.raw = h.object;
        s.hitWorld = h.object && h.world;
        d.worldHit = s.hitWorld;
        d.worldPosition = h.worldPosition;
        Fill(s, h.object);

        Hover(s, h.object);
        // A press frame does no drag step, but it can also release: a tap within one frame runs
        // Press and then Release.
        if (sample.pressed) Press(s, now);
        else DragStep(s);
        if (sample.released) {
            Release(s, s.raw.Get());
            // A lifted finger hovers over nothing, so it sends its exits and its state goes; the
            // mouse state lives on.
            if (sample.isTouch) {
                Hover(s, nullptr);
                finished.push_back(sample.id);
            }
        }
        if (!sample.isTouch && (d.scrollDelta.x != 0 || d.scrollDelta.y != 0)) {
            Fill(s, s.raw.Get());
            Execute(HandlerFor(s.raw.Get(), PointerEvent::Scroll), PointerEvent::Scroll, d);
        }
    }
    // A pointer that stopped reporting (a lost touch, the mouse leaving the window) ends here.
    for (auto& [id, s] : _pointers) {
        if (s.seen) continue;
        // A null hit matches no Click handler, so a lost pointer gives Up, and EndDrag if it was
        // dragging, but no Click.
        if (s.down) Release(s, nullptr);
        Hover(s, nullptr);
        finished.push_back(id);
    }
    // Erasing waits until here because removing an entry inside the loop over the map would
    // invalidate its iterator.
    for (int id : finished) _pointers.erase(id);
}

void PointerRouter::Press(State& s, float now) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.delta = {};
    d.dragging = false;
    // Set anew for each press, since a handler may have cleared it during the last one.
    d.useDragThreshold = true;
    d.pressTime = now;
    GameObject* hit = s.raw.Get();
    if (_pressObserver) _pressObserver(hit, d);
    // Read again because the observer may have changed the scene.
    hit = s.raw.Get();

    GameObject* target = HandlerFor(hit, PointerEvent::Down);
    // Stored before Down is sent so that Fill can hand the handler the pressed object.
    s.press = target;
    s.down = true;
    s.eligibleForClick = true;
    Fill(s, hit);
    // Without a Down handler the nearest Click handler becomes the press target, so an object that
    // takes only clicks still works.
    if (target) Execute(target, PointerEvent::Down, d);
    else target = HandlerFor(hit, PointerEvent::Click);
    s.press = target;

    // Each press restarts the time window: mouse presses on one target at 1.0, 1.2 and 1.4 seconds
    // count 1, 2 and 3, and one at 1.8 counts 1 again.
    d.clickCount = (target && s.lastPress.Get() == target && now - s.lastPressTime < kDoubleClickSeconds)
                       ? d.clickCount + 1
                       : 1;
    s.lastPress = target;
    s.lastPressTime = now;

    // Looked up apart from the press target: on a button in a scroll view the button can hold the
    // press while the view waits for a drag.
    s.drag = HandlerFor(hit, PointerEvent::Drag);
    if (GameObject* drag = s.drag.Get()) {
        Fill(s, hit);
        Execute(drag, PointerEvent::InitializePotentialDrag, d);
    }
}

void PointerRouter::Release(State& s, GameObject* hit) {
    PointerEventData& d = s.data;
    Fill(s, hit);
    GameObject* press = s.press.Get();
    if (press) Execute(press, PointerEvent::Up, d);
    // The press is compared again because the Up handler may have ended it. The Click handler
    // found from the release point must be the very object that took the press.
    if (press && s.eligibleForClick && s.press.Get() == press && HandlerFor(hit, PointerEvent::Click) == press)
        Execute(press, PointerEvent::Click, d);
    if (GameObject* drag = s.drag.Get(); drag && d.dragging) Execute(drag, PointerEvent::EndDrag, d);
    s.press = nullptr;
    s.drag = nullptr;
    s.down = false;
    s.eligibleForClick = false;
    d.dragging = false;
    d.pressed = nullptr;
}

void PointerRouter::DragStep(State& s) {
    PointerEventData& d = s.data;
    GameObject* drag = s.drag.Get();
    if (!s.down || !drag) return;
    const bool moving = d.delta.SqrMagnitude() > 0;
    if (!moving) return;
    if (!d.dragging) {
        // Squared lengths avoid a root: at a threshold of 10, a move of (6, 8) gives 100 >= 100
        // and starts the drag. The distance is from the press point, so slow moves add up.
        const bool beyond = (d.position - d.pressPosition).SqrMagnitude() >= _dragThreshold * _dragThreshold;
        if (d.useDragThreshold && !beyond) return;
        Execute(drag, PointerEvent::BeginDrag, d);
        d.dragging = true;
    }
    // A drag takes the gesture over: the pressed button is let go and will not click.
    if (GameObject* press = s.press.Get(); press && press != drag) {
        Execute(press, PointerEvent::Up, d);
        s.press = nullptr;
        d.pressed = nullptr;
    }
    s.eligibleForClick = s.eligibleForClick && s.press.Get() == drag;
    // Read again, as the BeginDrag and Up handlers have run since the first read.
    if (GameObject* still = s.drag.Get()) Execute(still, PointerEvent::Drag, d);
}

void PointerRouter::Hover(State& s, GameObject* target) {
    std::vector<GameObject*> next;
    for (GameObject* o = target; o; o = o->Parent()) next.push_back(o);
    std::vector<GameObject*> previous;
    for (const auto& r : s.hovered)
        if (GameObject* o = r.Get()) previous.push_back(o);
    // Comparing the hit objects is enough to skip the work while the pointer stays on one object.
    if (!next.empty() && !previous.empty() && next.front() == previous.front()) return;
    s.hovered.clear();
    for (GameObject* o : next) s.hovered.emplace_back(o);
    // Exits go out before enters, and shared ancestors get neither: from button A to button B in
    // panel P, A gets Exit, B gets Enter and P hears nothing.
    for (GameObject* o : previous)
        if (!Contains(next, o)) Execute(o, PointerEvent::Exit, s.data);
    for (GameObject* o : next)
        if (!Contains(previous, o)) Execute(o, PointerEvent::Enter, s.data);
}

void PointerRouter::Reset() {
    for (auto& [id, s] : _pointers) {
        // A held pointer gets Up, and EndDrag if it was dragging, but no Click.
        if (s.down) {
            if (GameObject* press = s.press.Get()) Execute(press, PointerEvent::Up, s.data);
            if (GameObject* drag = s.drag.Get(); drag && s.data.dragging)
                Execute(drag, PointerEvent::EndDrag, s.data);
        }
        Hover(s, nullptr);
    }
    _pointers.clear();
}

GameObject* PointerRouter::Hovered(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.raw.Get();
}

bool PointerRouter::IsOverUi(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    // An unknown pointer or one over nothing gives false, as does a world hit.
    return it != _pointers.end() && it->second.raw.Get() && !it->second.hitWorld;
}

bool PointerRouter::IsPressed(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down;
}

std::vector<int> PointerRouter::ActivePointers() const {
    std::vector<int> ids;
    // The map is ordered by id, so the mouse (-1) comes before the fingers.
    for (const auto& [id, s] : _pointers) ids.push_back(id);
    return ids;
}

}  // namespace rt
