/*
 * Gives game code a static view of the input system's current frame. Simulate calls pack their
 * arguments into an InputEvent and pass it to Feed, which hands it to the system; queries read the
 * frame the system offers. Without an engine, events are dropped and queries see an empty frame.
 * Only the screen size is held here, so it can be set before an engine exists.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace rt {
namespace {

int g_screenWidth = 0;
int g_screenHeight = 0;

InputSystem* System() { return Engine::Exists() ? &Engine::Current().System<InputSystem>() : nullptr; }

const InputFrame& Frame() {
    // Static because a reference to it is returned; it stands in for the frame when there is no
    // engine.
    static const InputFrame none;
    InputSystem* s = System();
    return s ? s->Read() : none;
}

const InputFlags& KeyFlags(KeyCode key) {
    static const InputFlags none;
    const int k = static_cast<int>(key);
    // The code is used as an array index, so 0, negative codes and those from kKeyCodeLimit up
    // read as a key that is not pressed.
    return k > 0 && k < kKeyCodeLimit ? Frame().Keys[k] : none;
}

const InputFlags& ButtonFlags(int button) {
    static const InputFlags none;
    return button >= 0 && button < 3 ? Frame().Buttons[button] : none;
}

}  // namespace

void Input::SetScreenSize(int width, int height) {
    g_screenWidth = std::max(0, width);
    g_screenHeight = std::max(0, height);
}
int Input::ScreenWidth() { return g_screenWidth; }
int Input::ScreenHeight() { return g_screenHeight; }

void Input::Feed(const InputEvent& event) {
    if (InputSystem* s = System()) s->Feed(event);
}

void Input::SimulateMouse(Vector2 position, bool leftDown) {
    InputEvent move;
    move.kind = InputEvent::Kind::MouseMove;
    move.position = position;
    // The move goes in ahead of the button because the button event is sent without a position.
    Feed(move);
    SimulateMouseButton(0, leftDown);
}

void Input::SimulateMouseButton(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    Feed(e);
}

void Input::SimulateWheel(Vector2 notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    // A wheel event has no field of its own for the notches; they travel in position.
    e.position = notches;
    Feed(e);
}

void Input::SimulateTouch(int id, Vector2 position, TouchPhase phase) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = id;
    e.position = position;
    e.phase = phase;
    Feed(e);
}

// The event's repeat flag stays false, so a simulated key is never fed as a system repeat.
void Input::SimulateKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    Feed(e);
}

void Input::SimulateText(std::string_view utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Feed(e);
}

void Input::SimulateComposition(std::string_view utf8, int cursor) {
    InputEvent e;
    e.kind = InputEvent::Kind::Composition;
    e.text = utf8;
    // For a composition, id carries the cursor instead of a button or finger.
    e.id = cursor;
    Feed(e);
}

Vector2 Input::MousePosition() { return Frame().Mouse; }

bool Input::MousePresent() {
    const InputFrame& f = Frame();
    // A held left button keeps the mouse present after it leaves the window, and Up covers the
    // release frame, so GetPointers can still report the end of a drag that finishes outside.
    // Other buttons do not count here.
    return f.MouseKnown && (f.MouseInside || f.Buttons[0].Held || f.Buttons[0].Up);
}

bool Input::GetMouseButton(int button) { return ButtonFlags(button).Held; }
bool Input::GetMouseButtonDown(int button) { return ButtonFlags(button).Down; }
bool Input::GetMouseButtonUp(int button) { return ButtonFlags(button).Up; }
Vector2 Input::MouseScrollDelta() { return Frame().Wheel; }

int Input::TouchCount() { return static_cast<int>(Frame().Touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Frame().Touches;
    // An index out of range yields a default Touch, which reads as finger 0 in phase Began, so
    // check TouchCount first.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}

std::vector<Touch> Input::Touches() { return Frame().Touches; }

std::vector<Pointer> Input::GetPointers() {
    const InputFrame& f = Frame();
    std::vector<Pointer> out;
    for (const Touch& t : f.Touches) {
        const bool ended = t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
        out.push_back(Pointer{t.FingerId, true, t.Position, t.DeltaPosition, t.Phase, !ended});
    }
    // One touch is enough to leave the mouse out, even a touch that ended this frame.
    if (!out.empty() || !MousePresent()) return out;
    const InputFlags& left = f.Buttons[0];
    const Vector2 delta = f.Mouse - f.MouseAtFrameStart;
    TouchPhase phase = delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    // Button changes win over movement: a press in a frame where the mouse went from x = 100 to
    // 104 is reported as Began, with the delta of 4 kept. If both flags are set, Began wins.
    if (left.Down) phase = TouchPhase::Began;
    else if (left.Up) phase = TouchPhase::Ended;
    out.push_back(Pointer{Pointer::kMouseId, false, f.Mouse, delta, phase, left.Held});
    return out;
}

bool Input::GetKey(KeyCode key) { return KeyFlags(key).Held; }
bool Input::GetKeyDown(KeyCode key) { return KeyFlags(key).Down; }
bool Input::GetKeyUp(KeyCode key) { return KeyFlags(key).Up; }
bool Input::GetKeyRepeat(KeyCode key) { return KeyFlags(key).Repeat; }

// Looks at keys only; mouse buttons are kept apart in Buttons and do not count.
bool Input::AnyKey() {
    for (const auto& k : Frame().Keys)
        if (k.Held) return true;
    return false;
}

bool Input::AnyKeyDown() {
    for (const auto& k : Frame().Keys)
        if (k.Down) return true;
    return false;
}

std::string Input::InputString() { return Frame().Text; }
// Returns a reference into the frame rather than a copy, unlike InputString; copy the list to keep
// it for later frames.
const std::vector<std::string>& Input::DroppedFiles() { return Frame().DroppedFiles; }

void Input::SimulateFileDrop(std::string_view path) {
    InputEvent e;
    e.kind = InputEvent::Kind::FileDrop;
    e.text = path;
    Feed(e);
}
std::string Input::CompositionString() { return Frame().Composition; }
int Input::CompositionCursor() { return Frame().CompositionCursor; }

void Input::Reset() {
    if (InputSystem* s = System()) s->Reset();
}

}  // namespace rt
