#pragma once
// Mouse, touches, keys and text of the current frame.
//
// Events reach Input through FeedEvent (the window's SDL events) or the Simulate calls (tests,
// the headless runner). Each frame takes the events that arrived before it (at the engine's input
// phase): "down" and "up" are true only in the frame the change happened. A press and release
// that arrive between the same two frames are spread over two frames, so every press is seen.
//
// Screen space: pixels of the drawable, origin at the bottom-left, y up (SDL's top-left
// coordinates are turned using the screen height from SetScreenSize).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

union SDL_Event;

namespace rt {

struct Touch {
    int FingerId = 0;  // small numbers from 0, reused once the finger lifts
    Vector2 Position;
    Vector2 DeltaPosition;  // since the last frame
    TouchPhase Phase = TouchPhase::Began;
};

// A touch, or the mouse when no finger touches: what the UI routes.
struct Pointer {
    static constexpr int kMouseId = -1;
    int Id = kMouseId;  // the finger id, or kMouseId
    bool IsTouch = false;
    Vector2 Position;
    Vector2 Delta;
    // Began: pressed this frame; Ended/Canceled: released this frame; Moved/Stationary otherwise
    // (the mouse also while it only hovers).
    TouchPhase Phase = TouchPhase::Stationary;
    bool Down = false;  // pressed (a touch always is until it ends)
};

class Input {
public:
    // The drawable's size in pixels (the render module sets it when the window opens or resizes).
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // One SDL event, as pumped by the window. Synthetic mouse events made from touches (and the
    // reverse) are ignored: each finger arrives once, as a touch.
    static void FeedEvent(const SDL_Event& event);
    static void Feed(const InputEvent& event);
    static void SimulateMouse(Vector2 position, bool leftDown);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateWheel(Vector2 notches);
    static void SimulateTouch(int id, Vector2 position, TouchPhase phase);
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateText(std::string_view utf8);
    static void SimulateComposition(std::string_view utf8, int cursor);

    // Mouse. Buttons: 0 left, 1 right, 2 middle.
    static Vector2 MousePosition();
    // The mouse is over the window (or holds a button).
    static bool MousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();

    // Touches in the order the fingers went down; ended ones are listed in their last frame.
    static int TouchCount();
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    // Every touch, or else the mouse (while it is over the window).
    static std::vector<Pointer> GetPointers();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Down this frame or repeated by the system this frame (held backspace in a text field).
    static bool GetKeyRepeat(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // Text typed this frame (UTF-8), and the text an input method is composing (kept until it
    // changes, is committed or text input stops) with its cursor in characters.
    static std::string InputString();
    // Paths of the files dropped on the window this frame, in the order they came.
    static const std::vector<std::string>& DroppedFiles();
    static void SimulateFileDrop(std::string_view path);
    static std::string CompositionString();
    static int CompositionCursor();
    // Text input: the system's text events and input method, and where its candidate window
    // goes (screen space).
    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();
    static void SetTextInputRect(const Rect& screenRect);

    // Forgets held keys, buttons and touches (they end this frame) and queued events.
    static void Reset();
};

}  // namespace rt
