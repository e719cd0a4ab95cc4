// SDL events as the window pumps them (no SDL set-up needed to build and feed them).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace rt {
namespace {

// Tests build raw SDL events, hand them to Input::FeedEvent, then run Frame before reading the
// Input getters. Events fed between two frames are seen together, so a press and its release need
// a Frame between them to be checked apart.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        // The expected positions follow from the 800 x 600 size set below: SDL counts rows from
        // the top, Input from the bottom, so row y becomes 599 - y.
        engine.NewEmptyScene("Input");
        Input::SetScreenSize(800, 600);
    }
    // Text input is switched through static calls rather than held by the fixture, so it is turned
    // off here even when a test ends early on a failed ASSERT.
    ~SdlInputTest() override { Input::StopTextInput(); }
    void Frame() { engine.Tick(1.0f / 60); }

    // SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
    // moves, button for presses and releases. Passing SDL_TOUCH_MOUSEID as which marks a mouse
    // event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. The default
    // device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from a mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 5) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Text(Uint32 type, const char* text, int start = 0) {
        SDL_Event e{};
        e.type = type;
        // Copying at most size - 1 bytes into the zeroed event keeps the last byte 0, so text that
        // is too long is cut but still terminated.
        if (type == SDL_TEXTINPUT) std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        else {
            std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
            e.edit.start = start;
        }
        return e;
    }

    Engine engine;
};

TEST_F(SdlInputTest, MouseRowsCountUpFromTheBottomAndTouchMadeMiceAreIgnored) {
    Input::FeedEvent(Mouse(SDL_MOUSEMOTION, 10, 0));
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 599));
    // The press carries its own position and no motion event comes before it, so a button event
    // must move the mouse too: 599 - 599 = 0.
    Input::FeedEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 599));
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // SDL also reports each finger as a mouse: only the touch counts.
    Input::FeedEvent(Mouse(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID));
    Input::FeedEvent(Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));
    Frame();
    // The real button went down earlier and only a touch-made release followed, so it must still
    // be held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its amount with the opposite sign, so 1.5 has to come out as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::FeedEvent(wheel);
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, -1.5f));
}

TEST_F(SdlInputTest, FingersBecomeSmallIdsInScreenPixels) {
    // 0.5 * 800 = 400 across; 0.25 * 600 = 150 rows down, which is 599 - 150 = 449 from the
    // bottom.
    Input::FeedEvent(Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f));
    // A fraction of exactly 1 would give pixel 800, one past the last column, so it is held at
    // 799, and the row at 599 from the top, which is 0.
    Input::FeedEvent(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f));
    Input::FeedEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // a mouse posing as a finger
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(400, 449));
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).Position, Vector2(799, 0));  // the far corner stays on screen

    // The move and the lift fall in one frame: the touch shows as Ended, already at its new place,
    // 0.25 * 800 = 200.
    Input::FeedEvent(Finger(SDL_FINGERMOTION, 987654321, 0.25f, 0.25f));
    Input::FeedEvent(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(200, 449));
    // The lifted finger's id is free again.
    Input::FeedEvent(Finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The index in the touch list is not the finger's id: finger 42 has moved up to index 0 and
    // keeps id 1, while the new finger comes second with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
    Input::FeedEvent(Finger(SDL_FINGERUP, 555, 0.0f, 0.0f));
    Input::FeedEvent(Finger(SDL_FINGERUP, 42, 0.0f, 0.0f));
}

TEST_F(SdlInputTest, KeysMapToKeyCodes) {
    const struct {
        SDL_Keycode sym;
        KeyCode key;
    } cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},     {SDLK_F11, KeyCode::F11},       {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_UP, KeyCode::UpArrow},  {SDLK_LSHIFT, KeyCode::LeftShift},
    };
    // Each key goes through press, repeat and release with a frame for each, and is up again
    // before the next one starts.
    for (const auto& c : cases) {
        Input::FeedEvent(Key(SDL_KEYDOWN, c.sym));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.sym;
        // A repeat must not count as a new press, or holding a key would fire GetKeyDown over and
        // over.
        Input::FeedEvent(Key(SDL_KEYDOWN, c.sym, true));
        Frame();
        EXPECT_TRUE(Input::GetKeyRepeat(c.key)) << c.sym;
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << c.sym;
        Input::FeedEvent(Key(SDL_KEYUP, c.sym));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.sym;
    }
    // A key without a KeyCode here must leave no trace. The check works only because the loop has
    // released all its keys.
    Input::FeedEvent(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));
    Frame();
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(SdlInputTest, GameControllerButtonsAndStickPressKeys) {
    // Controller buttons have no getters of their own in this test; they are read back as the
    // keyboard keys they stand for.
    const auto pad = [](Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        return e;
    };
    const struct {
        Uint8 button;
        KeyCode key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Space}, {SDL_CONTROLLER_BUTTON_B, KeyCode::E},
                 {SDL_CONTROLLER_BUTTON_X, KeyCode::R},     {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow}};
    for (const auto& c : cases) {
        Input::FeedEvent(pad(SDL_CONTROLLERBUTTONDOWN, c.button));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << int(c.button);
        Input::FeedEvent(pad(SDL_CONTROLLERBUTTONUP, c.button));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << int(c.button);
    }
    // The axis value is a signed 16-bit number, so 30000 is close to full right and -30000 close
    // to full left.
    const auto stick = [](Sint16 x) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = x;
        return e;
    };
    Input::FeedEvent(stick(30000));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // Both values arrive in one frame with no centred value between them, so the swing itself has
    // to release RightArrow before LeftArrow goes down.
    Input::FeedEvent(stick(20000));
    Input::FeedEvent(stick(-30000));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "swinging over lets go of one side";
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    Input::FeedEvent(stick(0));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow)) << "the dead zone is no side";
}

TEST_F(SdlInputTest, TextArrivesOnlyWhileTextInputIsOn) {
    // Text fed before StartTextInput is dropped, not kept for later.
    Input::FeedEvent(Text(SDL_TEXTINPUT, "x"));
    Frame();
    EXPECT_EQ(Input::InputString(), "");

    Input::StartTextInput();
    EXPECT_TRUE(Input::IsTextInputActive());
    Input::FeedEvent(Text(SDL_TEXTEDITING, "zhong", 5));
    Frame();
    EXPECT_EQ(Input::CompositionString(), "zhong");
    EXPECT_EQ(Input::CompositionCursor(), 5);
    // Committed text also ends the composition: no empty editing event is fed, yet
    // CompositionString must be empty afterwards.
    Input::FeedEvent(Text(SDL_TEXTINPUT, "中"));
    Frame();
    EXPECT_EQ(Input::InputString(), "中");
    EXPECT_EQ(Input::CompositionString(), "");

    Input::FeedEvent(Text(SDL_TEXTEDITING, "wen", 3));
    Frame();
    Input::StopTextInput();  // an abandoned composition goes with it
    Frame();
    EXPECT_EQ(Input::CompositionString(), "");
    EXPECT_FALSE(Input::IsTextInputActive());
}

}  // namespace
}  // namespace rt
