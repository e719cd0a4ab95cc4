#pragma once
// Timed pointer, key and text events read from a file and fed through the real input path, so
// whole screens can be driven and photographed. One event a line, "#" starts a comment:
//   at 1.5 down 760 360    at 1.6 move 800 360    at 1.7 up
//   at 2 key Space         at 2 keydown Space      at 3.2 keyup Space
//   at 4 text hello        at 5 shot end.png
// Times are seconds since the start; points are on a 1520 x 720 canvas from its top-left corner.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace rt {

struct Options;

class ScriptedInput {
public:
    enum class Kind { Down, Move, Up, Key, KeyDown, KeyUp, Text, Shot };
    struct Event {
        double at = 0;
        Kind kind = Kind::Move;
        Vector2 point;  // canvas units from the top-left
        KeyCode key = KeyCode::None;
        std::string text;  // typed text, or the screenshot file
    };

    // False with "line N: what is wrong" in error.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // Feeds every input event due by `now` into the input layer; the screenshots due are returned
    // for the caller to take once the frame is drawn.
    std::vector<std::string> Feed(double now, int screenWidth, int screenHeight);
    double EndTime() const { return _events.empty() ? 0 : _events.back().at; }
    bool Done() const { return _next >= _events.size(); }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    size_t _next = 0;
    Vector2 _pointer;
    bool _down = false;
    std::vector<KeyCode> _release;  // tapped keys, let go at the next feed
};

// A headless run of the start scene driven by --input (and --frames when given).
int RunScriptedHeadless(const Options& options, const std::string& startScene);

}  // namespace rt
