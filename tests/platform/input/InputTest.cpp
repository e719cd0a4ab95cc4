/*
 * Checks how queued input events become the state that game code reads during a frame. Events are
 * simulated, a tick of the engine takes them in, and the static Input queries then show keys,
 * mouse, touches, text and pointers for that frame. Edges such as down and up last a single frame,
 * and an event that would hide an earlier one waits together with those behind it.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace rt {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        // The engine member is constructed before this body runs, so the scene and the Input state
        // have an engine to belong to.
        engine.NewEmptyScene("Input");
        Input::SetScreenSize(800, 600);
    }
    void Frame() { engine.Tick(1.0f / 60); }

    // Groups the three answers about a key or button, so one comparison checks held, down and up
    // together and a failure in one cannot go unnoticed.
    struct KeyView {
        bool held, down, up;
        bool operator==(const KeyView&) const = default;
    };
    static KeyView Key(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
    static KeyView Button(int b) {
        return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
    }

    Engine engine;
};

TEST_F(InputTest, DownAndUpLastOnlyTheFrameTheyHappened) {
    Input::SimulateKey(KeyCode::Space, true);
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (KeyView{true, true, false}));
    EXPECT_TRUE(Input::AnyKeyDown());
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (KeyView{true, false, false}));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());
    Input::SimulateKey(KeyCode::Space, false);
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (KeyView{false, false, true}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (KeyView{false, false, false}));
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_EQ(Key(KeyCode::Escape), (KeyView{false, false, false}));
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameAreSeenInTwo) {
    // A quick tap of a key, a click and a tap of a finger, all between two frames.
    Input::SimulateKey(KeyCode::Return, true);
    // The release would hide the press, so it waits a frame and holds back the mouse and touch
    // events behind it. The frames then show: key down; key up with button down; button up with
    // touch began; touch ended; nothing.
    Input::SimulateKey(KeyCode::Return, false);
    Input::SimulateMouse({5, 5}, true);
    Input::SimulateMouse({5, 5}, false);
    Input::SimulateTouch(0, {1, 1}, TouchPhase::Began);
    Input::SimulateTouch(0, {1, 1}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Key(KeyCode::Return), (KeyView{true, true, false}));
    // Later events keep their order behind the one that waits.
    EXPECT_EQ(Button(0), (KeyView{false, false, false}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Return), (KeyView{false, false, true}));
    EXPECT_EQ(Button(0), (KeyView{true, true, false}));
    Frame();
    EXPECT_EQ(Button(0), (KeyView{false, false, true}));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchPhasesPositionsAndOrder) {
    Input::SimulateTouch(3, {100, 100}, TouchPhase::Began);
    Frame();
    Input::SimulateTouch(7, {300, 50}, TouchPhase::Began);
    Input::SimulateTouch(3, {110, 95}, TouchPhase::Moved);
    // Two moves in one frame merge. The position is the last one, and the delta runs from the
    // previous frame: (120,90) - (100,100) = (20,-10).
    Input::SimulateTouch(3, {120, 90}, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches are listed in the order they began, not in the order of this frame's events.
    const Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    EXPECT_EQ(first.FingerId, 3);
    EXPECT_EQ(first.Phase, TouchPhase::Moved);
    EXPECT_EQ(first.Position, Vector2(120, 90));
    EXPECT_EQ(first.DeltaPosition, Vector2(20, -10));
    EXPECT_EQ(second.FingerId, 7);
    EXPECT_EQ(second.Phase, TouchPhase::Began);

    // An ended or cancelled touch stays in the list for the frame that reports it and is gone in
    // the next.
    Input::SimulateTouch(7, {300, 50}, TouchPhase::Canceled);
    Frame();
    // Finger 3 sent no event this frame, so it reads as stationary with no movement.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(0, 0));
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Canceled);
    Input::SimulateTouch(3, {130, 90}, TouchPhase::Ended);
    Input::SimulateTouch(9, {1, 2}, TouchPhase::Moved);  // never began: ignored
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(130, 90));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);  // out of range: an empty touch
}

TEST_F(InputTest, PointersAreTheTouchesOrElseTheMouse) {
    Frame();
    EXPECT_TRUE(Input::GetPointers().empty());  // no mouse seen yet

    // Expects exactly one pointer. If there is none it returns an empty one, so the test reports
    // the failure without indexing an empty list.
    const auto mouse = [] {
        const auto p = Input::GetPointers();
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? Pointer{} : p[0];
    };
    // The flag is the state of the button, not a change of it, so false here is a plain hover.
    Input::SimulateMouse({10, 20}, false);
    Frame();
    Pointer p = mouse();
    EXPECT_EQ(p.Id, Pointer::kMouseId);
    EXPECT_FALSE(p.IsTouch);
    EXPECT_FALSE(p.Down);
    EXPECT_EQ(p.Phase, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(mouse().Phase, TouchPhase::Stationary);  // hovering, still

    Input::SimulateMouse({10, 20}, true);
    Frame();
    p = mouse();
    EXPECT_EQ(p.Phase, TouchPhase::Began);
    EXPECT_TRUE(p.Down);
    // The button stays down at a new place, which makes this a drag and not a second press. The
    // delta is (15 - 10, 18 - 20) = (5,-2).
    Input::SimulateMouse({15, 18}, true);
    Frame();
    p = mouse();
    EXPECT_EQ(p.Phase, TouchPhase::Moved);
    EXPECT_EQ(p.Delta, Vector2(5, -2));
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 18));
    Input::SimulateMouse({15, 18}, false);
    Frame();
    p = mouse();
    EXPECT_EQ(p.Phase, TouchPhase::Ended);
    EXPECT_FALSE(p.Down);

    // A finger takes over while it touches.
    Input::SimulateTouch(0, {400, 300}, TouchPhase::Began);
    Frame();
    auto all = Input::GetPointers();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].IsTouch);
    EXPECT_EQ(all[0].Id, 0);
    EXPECT_EQ(all[0].Phase, TouchPhase::Began);
    EXPECT_TRUE(all[0].Down);
    // The lifted finger is still the pointer for the frame that reports its end. The mouse returns
    // one frame later.
    Input::SimulateTouch(0, {400, 300}, TouchPhase::Ended);
    Frame();
    all = Input::GetPointers();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].Down);
    EXPECT_EQ(all[0].Phase, TouchPhase::Ended);
    EXPECT_TRUE(all[0].IsTouch);
    Frame();
    EXPECT_FALSE(mouse().IsTouch);  // back to the hovering mouse

    // Out of the window without a button: no pointer.
    InputEvent leave;
    leave.kind = InputEvent::Kind::MouseInside;
    // For this kind of event, down tells whether the mouse is inside the window.
    leave.down = false;
    Input::Feed(leave);
    Frame();
    EXPECT_TRUE(Input::GetPointers().empty());
    EXPECT_FALSE(Input::MousePresent());
}

TEST_F(InputTest, WheelTextCompositionAndRepeats) {
    // Wheel steps within a frame add up, 1 + 2 = 3, and pieces of text are joined in order.
    Input::SimulateWheel({0, 1});
    Input::SimulateWheel({0, 2});
    Input::SimulateText("ab");
    Input::SimulateText("ц");
    Input::SimulateComposition("ni", 2);
    Input::SimulateKey(KeyCode::Backspace, true);
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::InputString(), "abц");
    EXPECT_EQ(Input::CompositionString(), "ni");
    EXPECT_EQ(Input::CompositionCursor(), 2);
    // The first press counts as a repeat as well, so code that reads repeats handles both the
    // press and the held key.
    EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::Backspace));

    InputEvent repeat;
    repeat.kind = InputEvent::Kind::Key;
    repeat.key = KeyCode::Backspace;
    repeat.down = true;
    repeat.repeat = true;
    // With no new events, wheel and text fall back to empty while the composition stays.
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::CompositionString(), "ni");  // composing goes on across frames
    EXPECT_FALSE(Input::GetKeyRepeat(KeyCode::Backspace));
    Input::Feed(repeat);
    Input::SimulateText("你");  // committing ends the composition
    Frame();
    EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::Backspace));
    // A repeat of a held key is not a new press.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_EQ(Input::InputString(), "你");
    EXPECT_EQ(Input::CompositionString(), "");
}

// Records what the frame's input looked like to the game's code.
class KeyWatcher : public Component {
    RT_COMPONENT(KeyWatcher)
public:
    void Update() override {
        // Nothing has read input yet in this frame, so the event still joins it.
        if (feedBeforeRead) Input::SimulateKey(KeyCode::A, true);  // the window pumping late
        sawA.push_back(Input::GetKeyDown(KeyCode::A));
        // The read of A above has fixed this frame's state, so B shows up in the next one.
        if (feedAfterRead) Input::SimulateKey(KeyCode::B, true);
        sawB.push_back(Input::GetKeyDown(KeyCode::B));
        // Feeds once per request, so later frames run without new events.
        feedBeforeRead = feedAfterRead = false;
    }
    bool feedBeforeRead = false, feedAfterRead = false;
    std::vector<bool> sawA, sawB;
};

TEST_F(InputTest, EventsFedDuringAFrameBeforeAnyReadCountForIt) {
    auto& w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    // Gives a first entry of false for both keys, before anything is fed.
    Frame();
    w.feedBeforeRead = w.feedAfterRead = true;
    Frame();
    Frame();
    EXPECT_EQ(w.sawA, (std::vector<bool>{false, true, false}));
    // Once read, the frame is fixed: B waits for the next one.
    EXPECT_EQ(w.sawB, (std::vector<bool>{false, false, true}));

    // Events that come between two frames belong to the next, even when nothing read the last.
    w.SetEnabled(false);
    Frame();
    Input::SimulateKey(KeyCode::Z, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
}

TEST_F(InputTest, ResetReleasesEverythingHeld) {
    Input::SimulateKey(KeyCode::LeftArrow, true);
    Input::SimulateMouse({1, 1}, true);
    Input::SimulateTouch(0, {2, 2}, TouchPhase::Began);
    Frame();
    Input::SimulateKey(KeyCode::RightArrow, true);  // queued, dropped by the reset
    Input::Reset();
    // The reset acts at once, without a new frame. The press from this frame is still reported,
    // with the release beside it, while the key is no longer held.
    EXPECT_EQ(Key(KeyCode::LeftArrow), (KeyView{false, true, true}));
    EXPECT_EQ(Button(0), (KeyView{false, true, true}));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    // The next frame clears the edges and the cancelled touch, and shows that the queued right
    // arrow was dropped.
    Frame();
    EXPECT_EQ(Key(KeyCode::LeftArrow), (KeyView{false, false, false}));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputWithoutEngineTest, ReadsNothing) {
    // No fixture is used here, so no engine exists. The event has no effect, and the queries
    // answer with empty values.
    Input::SimulateKey(KeyCode::A, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetPointers().empty());
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
}  // namespace rt
