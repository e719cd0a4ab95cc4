// SDL's side of Input: events turned into InputEvents in screen space, and text input switched on
// and off. The only file of the module that includes SDL.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/input/Input.h"

namespace rt {
namespace {

// The three ranges are mapped by offset, so they rely on KeyCode keeping letters, digits and
// function keys in unbroken runs: SDLK_c becomes KeyCode::A + 2. Keys without a mapping give None,
// which FeedEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

// Drawable pixels per window point (high-DPI windows report the mouse in points).
Vector2 PixelScale(Uint32 windowId) {
    // Without SDL video, or for an unknown window id, the window stays null and the sizes stay 0,
    // which leads to the neutral scale of 1 below instead of a division by zero. A window 800
    // points wide with a screen width of 1600 gives 2.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0 || Input::ScreenWidth() <= 0 || Input::ScreenHeight() <= 0) return {1, 1};
    return {static_cast<float>(Input::ScreenWidth()) / w, static_cast<float>(Input::ScreenHeight()) / h};
}

// SDL counts pixel rows down from the top; screen space counts them up from the bottom.
Vector2 MouseToScreen(Uint32 windowId, int x, int y) {
    // The extra 1 makes the top row the last valid one: with a height of 600 and a scale of 1,
    // SDL's y 0 becomes 599 and y 599 becomes 0.
    const Vector2 s = PixelScale(windowId);
    return {x * s.x, static_cast<float>(Input::ScreenHeight()) - 1 - y * s.y};
}

// Fingers come as 0..1 across the window.
Vector2 FingerToScreen(float x, float y) {
    // The far edges would land just outside the screen, so they are clamped: with a width of 1000,
    // x = 1 gives 1000 and is cut to 999, and y = 1 gives -1 and is raised to 0. The inner max
    // keeps the upper bound from going below the lower one when the screen size is 0, which
    // std::clamp does not allow.
    const float w = static_cast<float>(Input::ScreenWidth()), h = static_cast<float>(Input::ScreenHeight());
    return {std::clamp(x * w, 0.0f, std::max(0.0f, w - 1)), std::clamp(h - 1 - y * h, 0.0f, std::max(0.0f, h - 1))};
}

// SDL's finger ids are large and arbitrary; the game sees 0, 1, 2... reused once a finger lifts.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> g_fingers;

int FingerFor(const SDL_TouchFingerEvent& f, bool begin) {
    // The key includes the touch device, since two devices may use the same finger id.
    const auto key = std::make_pair(f.touchId, f.fingerId);
    if (const auto it = g_fingers.find(key); it != g_fingers.end()) return it->second;
    // A move or lift of a finger whose press was not recorded gets -1, and the caller drops it.
    if (!begin) return -1;
    // Takes the smallest number not in use: with fingers 0, 1 and 2 down, lifting 1 makes the next
    // finger 1 again. The search is quadratic at worst, which is fine for a handful of fingers.
    int id = 0;
    while (std::any_of(g_fingers.begin(), g_fingers.end(), [&](const auto& p) { return p.second == id; })) ++id;
    g_fingers.emplace(key, id);
    return id;
}

// Whether a text field has asked for text. FeedEvent tests this flag and not SDL's own state.
bool g_textInput = false;

// Game controllers (SDL's controller mapping) press the keyboard's keys, so every screen that
// takes keys takes a pad too: A holds START (Space), B ejects (E), X resets (R), Start and Back
// pause (Escape), the d-pad and the left stick steer (arrows).
KeyCode FromPadButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::E;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::R;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

// The stick's side: -1, 0 or 1, with a dead zone of half its travel.
int g_stickSide = 0;
constexpr int kStickDeadZone = 16384;

// Feeds a key change that did not come from a keyboard. Pads and the stick use it, so their
// presses take the same route through Input::Feed as real keys.
void FeedKey(KeyCode key, bool down) {
    InputEvent out;
    out.kind = InputEvent::Kind::Key;
    out.key = key;
    out.down = down;
    Input::Feed(out);
}

}  // namespace

void Input::FeedEvent(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as an imitation mouse. Those events are skipped here and in
            // the button and wheel cases, because the finger events below already carry the same
            // touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.kind = InputEvent::Kind::MouseMove;
            out.position = MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            Feed(out);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // The button event has its own position, so a move is fed first; the press is then
            // applied with the mouse already at the place of the click. Buttons other than left,
            // right and middle still move the mouse but feed no button event.
            out.kind = InputEvent::Kind::MouseMove;
            out.position = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
            Feed(out);
            if (button < 0) return;
            out.kind = InputEvent::Kind::MouseButton;
            out.id = button;
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            Feed(out);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its values with the opposite sign, so they are turned back
            // to one direction for both settings.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.kind = InputEvent::Kind::MouseWheel;
            out.position = Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            Feed(out);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse imitation, a mouse posing as a finger, is skipped because the mouse
            // cases handle it.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            out.kind = InputEvent::Kind::Touch;
            out.id = FingerFor(e.tfinger, e.type == SDL_FINGERDOWN);
            if (out.id < 0) return;
            out.position = FingerToScreen(e.tfinger.x, e.tfinger.y);
            out.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
            // The number is freed before the lift is fed, which is harmless as out.id already
            // holds it. A new finger may get the same number within the frame; InputSystem::Apply
            // then holds its Began back until the ended touch has been removed.
            if (e.type == SDL_FINGERUP) g_fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
            Feed(out);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = InputEvent::Kind::Key;
            out.key = FromSdl(e.key.keysym.sym);
            // Unmapped keys stop here and feed nothing.
            if (out.key == KeyCode::None) return;
            out.down = e.type == SDL_KEYDOWN;
            // Marks the system's auto-repeat of a held key, which InputSystem::Apply uses to set
            // Repeat without a new Down.
            out.repeat = e.key.repeat != 0;
            Feed(out);
            return;
        case SDL_TEXTINPUT:
            // SDL sends text whenever its text input is on, which it is by default: only a text
            // field that asked for it gets any.
            if (!g_textInput) return;
            out.kind = InputEvent::Kind::Text;
            out.text = e.text.text;
            Feed(out);
            return;
        case SDL_TEXTEDITING:
            if (!g_textInput) return;
            out.kind = InputEvent::Kind::Composition;
            out.text = e.edit.text;
            out.id = e.edit.start;
            Feed(out);
            return;
        case SDL_DROPFILE:
            if (!e.drop.file) return;
            out.kind = InputEvent::Kind::FileDrop;
            out.text = e.drop.file;
            // SDL leaves the dropped file's name to the receiver to free. This must come after the
            // assignment that reads it.
            SDL_free(e.drop.file);
            Feed(out);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for controllers that have been opened. In this
            // event `which` is a device index, as the open call expects.
            SDL_GameControllerOpen(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const KeyCode key = FromPadButton(e.cbutton.button); key != KeyCode::None)
                FeedKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            // Both comparisons are strict, so a value of exactly 16384 or -16384 still counts as
            // centred.
            const int side = e.caxis.value < -kStickDeadZone ? -1 : e.caxis.value > kStickDeadZone ? 1 : 0;
            if (side == g_stickSide) return;
            // The old side is released before the new one is pressed. A jump from -20000 to 20000
            // goes from side -1 to 1 and feeds LeftArrow up, then RightArrow down; a return to the
            // centre feeds just the release. Movement within one side was filtered out above, so
            // it feeds nothing.
            if (g_stickSide) FeedKey(g_stickSide < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow, false);
            if (side) FeedKey(side < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow, true);
            g_stickSide = side;
            return;
        }
        case SDL_WINDOWEVENT:
            // Of the window events, just the pointer entering and leaving matter here.
            if (e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE) return;
            out.kind = InputEvent::Kind::MouseInside;
            out.down = e.window.event == SDL_WINDOWEVENT_ENTER;
            Feed(out);
            return;
        default: return;
    }
}

void Input::StartTextInput() {
    // The flag is set even when SDL video is not running, so IsTextInputActive answers the same
    // without a window.
    g_textInput = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    // From here on FeedEvent drops SDL's text and composition events, even if some are still
    // waiting in SDL's queue.
    g_textInput = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    SimulateComposition("", 0);
}

bool Input::IsTextInputActive() { return g_textInput; }

void Input::SetTextInputRect(const Rect& screenRect) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GetKeyboardFocus();
    // With no focused window the id is 0, which matches no window, so PixelScale gives 1.
    const Vector2 s = PixelScale(window ? SDL_GetWindowID(window) : 0);
    // Top-left corner in window points.
    SDL_Rect r{static_cast<int>(screenRect.x / s.x),
               static_cast<int>((ScreenHeight() - screenRect.yMax()) / s.y),
               static_cast<int>(screenRect.width / s.x), static_cast<int>(screenRect.height / s.y)};
    // The rectangle was converted the opposite way to MouseToScreen, dividing by the scale and
    // measuring from the top. With a screen height of 600 and a scale of 2, a rectangle at y 100
    // and 40 high has its top at 140, so r.y is (600 - 140) / 2 = 230 and r.h is 20.
    SDL_SetTextInputRect(&r);
}

}  // namespace rt
