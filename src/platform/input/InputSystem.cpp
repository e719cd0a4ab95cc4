/*
 * Queues input events and folds them into one state that holds for a whole frame. Feed appends to
 * the queue; BeginFrame clears the per-frame parts once per frame number and then drains it, and
 * Drain hands events to Apply in arrival order until one is refused. A refused event stays at the
 * front, so those behind it wait too and the order is kept. Once Read has run in a frame, newly
 * fed events stay queued until the next.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace rt {
namespace {

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// A press or release of something whose state already changed this frame waits a frame.
enum class Change { None, Applied, Conflict };

Change SetHeld(InputFlags& f, bool down) {
    // A repeated press of something already held is None and does not set Down again. A press and
    // release fed in one frame conflict, so a fast tap shows Down now and Up a frame later.
    if (f.Held == down) return Change::None;
    if (f.Down || f.Up) return Change::Conflict;
    f.Held = down;
    if (down) {
        f.Down = true;
        f.Repeat = true;
    } else {
        f.Up = true;
    }
    return Change::Applied;
}

}  // namespace

void InputSystem::Feed(const InputEvent& event) {
    _queue.push_back(event);
    if (_open && _frame == Time::FrameCount() && !_readThisFrame) Drain();
}

const InputFrame& InputSystem::Read() {
    BeginFrame();
    _readThisFrame = true;
    return _state;
}

void InputSystem::BeginFrame() {
    const int64_t now = Time::FrameCount();
    // Later calls in the same frame stop here; otherwise they would wipe Down and Up before other
    // readers saw them.
    if (_frame == now) return;
    _frame = now;
    _readThisFrame = false;
    for (auto& k : _state.Keys) k.Down = k.Up = k.Repeat = false;
    for (auto& b : _state.Buttons) b.Down = b.Up = b.Repeat = false;
    _state.Wheel = {};
    _state.Text.clear();
    _state.DroppedFiles.clear();
    _state.MouseAtFrameStart = _state.Mouse;
    // A finished touch stays listed for the frame it ended in and goes at the start of the next.
    std::erase_if(_state.Touches, [](const Touch& t) { return Ended(t.Phase); });
    for (Touch& t : _state.Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    // Must come after the clearing: a release held back last frame no longer finds Down set and
    // can apply.
    Drain();
}

void InputSystem::Drain() {
    while (!_queue.empty()) {
        if (!Apply(_queue.front())) return;
        _queue.pop_front();
    }
}

Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : _state.Touches)
        if (t.FingerId == id) return &t;
    return nullptr;
}

bool InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::MouseMove:
            _state.Mouse = e.position;
            _state.MouseKnown = true;
            _state.MouseInside = true;
            return true;
        case Kind::MouseButton:
            // True means used up, even when ignored; returning false for a bad id would block the
            // queue for good.
            if (e.id < 0 || e.id >= static_cast<int>(_state.Buttons.size())) return true;
            return SetHeld(_state.Buttons[e.id], e.down) != Change::Conflict;
        case Kind::MouseWheel:
            _state.Wheel += e.position;
            return true;
        case Kind::MouseInside:
            _state.MouseInside = e.down;
            return true;
        case Kind::Touch: {
            Touch* t = FindTouch(e.id);
            if (e.phase == TouchPhase::Began) {
                if (t) return !Ended(t->Phase);  // the id of a finger lifted this frame: next frame
                _state.Touches.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
                return true;
            }
            if (!t || Ended(t->Phase)) return true;
            // The lift waits a frame so that readers get to see Began.
            if (Ended(e.phase) && t->Phase == TouchPhase::Began) return false;
            // Moves add up within a frame: 10 to 14 to 20 gives a delta of 10.
            t->DeltaPosition += e.position - t->Position;
            t->Position = e.position;
            if (Ended(e.phase)) t->Phase = e.phase;
            else if (t->Phase == TouchPhase::Stationary && e.phase == TouchPhase::Moved) t->Phase = TouchPhase::Moved;
            return true;
        }
        case Kind::Key: {
            const int k = static_cast<int>(e.key);
            if (k <= 0 || k >= kKeyCodeLimit) return true;
            InputFlags& f = _state.Keys[k];
            if (e.repeat) {
                if (f.Held) f.Repeat = true;
                return true;
            }
            return SetHeld(f, e.down) != Change::Conflict;
        }
        case Kind::Text:
            _state.Text += e.text;
            _state.Composition.clear();
            _state.CompositionCursor = 0;
            return true;
        case Kind::Composition:
            _state.Composition = e.text;
            _state.CompositionCursor = e.id;
            return true;
        case Kind::FileDrop:
            _state.DroppedFiles.push_back(e.text);
            return true;
    }
    return true;
}

void InputSystem::Reset() {
    // Runs first so that a later BeginFrame in this frame cannot wipe the Up flags set below.
    BeginFrame();
    _queue.clear();
    // Unlike SetHeld this never refuses: a key pressed this frame ends up with both Down and Up
    // set.
    const auto release = [](InputFlags& f) {
        if (!f.Held) return;
        f.Held = false;
        f.Up = true;
    };
    for (auto& k : _state.Keys) release(k);
    for (auto& b : _state.Buttons) release(b);
    for (Touch& t : _state.Touches)
        if (!Ended(t.Phase)) t.Phase = TouchPhase::Canceled;
    _state.Composition.clear();
    _state.CompositionCursor = 0;
}

}  // namespace rt
