#pragma once
// One input happening, in the game's screen space (pixels, origin bottom-left). SDL events are
// turned into these; tests and the headless runner make them directly.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace rt {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct InputEvent {
    enum class Kind : int {
        MouseMove = 0,
        MouseButton = 1,  // button 0 left, 1 right, 2 middle
        MouseWheel = 2,   // position holds the notches (y up: away from the player)
        MouseInside = 3,  // down: the pointer entered the window; not down: it left
        Touch = 4,        // id and phase (Began, Moved, Ended or Canceled)
        Key = 5,
        Text = 6,         // typed text, UTF-8
        Composition = 7,  // text being composed by an input method; id holds the cursor
        FileDrop = 8,     // a file dropped on the window; text holds its path
    };
    Kind kind = Kind::MouseMove;
    Vector2 position;
    int id = 0;  // mouse button, finger or composition cursor
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    bool down = false;
    bool repeat = false;  // a key held long enough for the system to repeat it
    std::string text;
};

}  // namespace rt
