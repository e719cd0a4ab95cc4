/*
 * Turns a text script into a time-sorted list of events and plays it into Input as the clock
 * advances. Parse builds the list, Load does the same from a file, and Feed moves a cursor through
 * it, so the times passed to Feed must not go backwards. Each frame has a fixed order: Feed puts
 * the due events in, the engine ticks, and only then are the screenshots that Feed returned taken.
 * RunScriptedHeadless runs this loop with a constant frame time, so a run does not depend on the
 * real clock.
 */
#include "main/ScriptedInput.h"

#include "replay/ReplayExport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "main/Options.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "replay/ReplayExport.h"

namespace rt {
namespace {

constexpr float kCanvasWidth = 1520;
constexpr float kCanvasHeight = 720;
// After the last event the run goes on this long, so its effects can be seen.
constexpr double kTail = 0.5;

// Takes the name by value so it can be lowered in place, which makes "Space" and "SPACE" the same
// key. On false, out is left as it was.
bool KeyByName(std::string name, KeyCode& out) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"space", KeyCode::Space},      {"escape", KeyCode::Escape},     {"esc", KeyCode::Escape},
        {"return", KeyCode::Return},    {"enter", KeyCode::Return},      {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},          {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},    {"delete", KeyCode::Delete},
        {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
    };
    for (const auto& [n, k] : kNamed)
        if (name == n) return out = k, true;
    // Counts on the letter codes following KeyCode::A without gaps: "c" gives A + 2. The digits
    // below do the same from Alpha0.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a')), true;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0')), true;
    return false;
}

// Scales each axis on its own and turns y over, since the script counts down from the top and the
// screen up from the bottom. On a 1520 x 720 screen, canvas (760, 180) becomes (760, 540).
Vector2 ToScreen(Vector2 canvas, int w, int h) {
    return {canvas.x / kCanvasWidth * static_cast<float>(w), (1 - canvas.y / kCanvasHeight) * static_cast<float>(h)};
}

}  // namespace

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
    // A failed parse leaves the events read before the bad line in the list, still unsorted, so a
    // script must not be fed after false.
    _events.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut comes before any parsing, so typed text and file names cannot contain a "#"
        // either.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        // Blank and comment-only lines are skipped but still counted, so the number in an error
        // matches the file.
        if (!(in >> word)) continue;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        Event e;
        std::string kind;
        if (word != "at" || !(in >> e.at) || e.at < 0 || !(in >> kind)) return fail("expected 'at SECONDS EVENT'");
        if (kind == "down" || kind == "move") {
            e.kind = kind == "down" ? Kind::Down : Kind::Move;
            if (!(in >> e.point.x >> e.point.y)) return fail(kind + " needs X Y");
        } else if (kind == "up") {
            e.kind = Kind::Up;
        } else if (kind == "key" || kind == "keydown" || kind == "keyup") {
            e.kind = kind == "key" ? Kind::Key : kind == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            std::string name;
            if (!(in >> name) || !KeyByName(name, e.key)) return fail("unknown key '" + name + "'");
        } else if (kind == "text" || kind == "shot") {
            e.kind = kind == "text" ? Kind::Text : Kind::Shot;
            // Takes the rest of the line, inner spaces included, after skipping the blanks in
            // front. With nothing left the text stays empty and is refused below.
            std::getline(in >> std::ws, e.text);
            if (e.text.empty()) return fail(kind + " needs " + (kind == "text" ? "the text" : "a file"));
        } else {
            return fail("unknown event '" + kind + "'");
        }
        std::string extra;
        // Text and shot have already taken the whole line; for the other kinds a leftover word is
        // an error, as the 5 in "at 1 up 5".
        if (e.kind != Kind::Text && e.kind != Kind::Shot && in >> extra) return fail("unexpected '" + extra + "'");
        _events.push_back(std::move(e));
    }
    // Feed stops at the first event that is not yet due and EndTime reads the last one, so both
    // need this order. The stable sort keeps events of equal time in the order of the file.
    std::stable_sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

bool ScriptedInput::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::vector<std::string> ScriptedInput::Feed(double now, int w, int h) {
    // Keys tapped at the previous feed are let go first, so a tap stays down for the tick in
    // between, and a key tapped again now is released before it is pressed.
    for (KeyCode k : _release) Input::SimulateKey(k, false);
    _release.clear();
    std::vector<std::string> shots;
    // Takes every event that has come due since the last call, so a long frame delays events but
    // does not lose them.
    for (; _next < _events.size() && _events[_next].at <= now; ++_next) {
        const Event& e = _events[_next];
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
                // A move passes on the current button state, so between a down and an up it is a
                // drag. An up has no point of its own and reuses the one stored here.
                _pointer = ToScreen(e.point, w, h);
                if (e.kind == Kind::Down) _down = true;
                Input::SimulateMouse(_pointer, _down);
                break;
            case Kind::Up:
                _down = false;
                Input::SimulateMouse(_pointer, false);
                break;
            case Kind::Key:
                Input::SimulateKey(e.key, true);
                _release.push_back(e.key);
                break;
            case Kind::KeyDown: Input::SimulateKey(e.key, true); break;
            case Kind::KeyUp: Input::SimulateKey(e.key, false); break;
            case Kind::Text: Input::SimulateText(e.text); break;
            case Kind::Shot: shots.push_back(e.text); break;
        }
    }
    return shots;
}

int RunScriptedHeadless(const Options& o, const std::string& startScene) {
    ScriptedInput script;
    std::string error;
    if (!script.Load(o.play.input, error)) {
        std::fprintf(stderr, "ragtumble: %s\n", error.c_str());
        return 2;
    }
    // The same size as the script's canvas, so points are only turned over, not scaled.
    constexpr int kW = 1520, kH = 720;
    if (!Window::OpenHeadless(kW, kH)) return 1;
    Input::SetScreenSize(kW, kH);
    Audio::SetPreferredOutput(AudioOutput::Loopback);
    Engine engine;
    engine.System<Renderer>();
    if (!engine.LoadSceneNow(startScene)) return 1;
    // A negative count means none was given. With the last event at 2 s and frames of 0.25 s, (2 +
    // 0.5) / 0.25 + 1 gives 11 frames, the last one at 2.5 s. A given count may end the run before
    // the script does.
    const int frames = o.frames >= 0 ? o.frames : static_cast<int>((script.EndTime() + kTail) / o.frameTime) + 1;
    for (int f = 0; f < frames; ++f) {
        // The time is multiplied out, not summed frame by frame, so rounding errors do not build
        // up over a long run.
        const auto shots = script.Feed(f * static_cast<double>(o.frameTime), kW, kH);
        engine.Tick(o.frameTime);
        ReplayExport::Pump(o.frameTime);
        for (const std::string& file : shots) {
            const Image shot = Renderer::Get().Screenshot();
            if (shot.Empty() || !shot.SavePng(file)) {
                std::fprintf(stderr, "ragtumble: the screenshot could not be written to %s\n", file.c_str());
                return 1;
            }
        }
    }
    if (!o.screenshot.empty()) {
        const Image shot = Renderer::Get().Screenshot();
        if (shot.Empty() || !shot.SavePng(o.screenshot)) return 1;
    }
    return 0;
}

}  // namespace rt
