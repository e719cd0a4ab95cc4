#pragma once
// The frame state behind Input: queued events become this frame's state at the input phase.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"

namespace rt {

struct InputFlags {
    bool Held = false, Down = false, Up = false, Repeat = false;
};

struct InputFrame {
    std::array<InputFlags, kKeyCodeLimit> Keys{};
    std::array<InputFlags, 3> Buttons{};
    Vector2 Mouse;
    Vector2 MouseAtFrameStart;
    bool MouseInside = false;
    bool MouseKnown = false;  // a position arrived at least once
    Vector2 Wheel;
    std::vector<Touch> Touches;
    std::string Text;
    std::string Composition;
    int CompositionCursor = 0;
    std::vector<std::string> DroppedFiles;
};

class InputSystem final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Input; }
    void Feed(const InputEvent& event);
    void Reset();
    void OnInput() override {
        BeginFrame();
        _open = true;
    }
    void OnEndOfFrame() override { _open = false; }

    // Every read goes through here, so a system made in the middle of a frame still takes its
    // events. Events fed during a frame before anything read input still count for it (the
    // window may pump after the input phase began); events fed between frames wait for the next.
    const InputFrame& Read();

private:
    void BeginFrame();
    // Applies queued events in order; stops at one that would undo a change made in this frame
    // (a release of a key pressed in it), which waits for the next frame.
    void Drain();
    bool Apply(const InputEvent& e);
    Touch* FindTouch(int id);

    InputFrame _state;
    std::deque<InputEvent> _queue;
    int64_t _frame = -1;
    bool _open = false;  // between this frame's input phase and its end
    bool _readThisFrame = false;
};

}  // namespace rt
