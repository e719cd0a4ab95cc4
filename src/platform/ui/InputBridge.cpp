/*
 * Translates the input module's state into what the UI consumes: pointer samples, and text and
 * keys for the focused field. In the other direction it switches the platform's text input on and
 * off. It keeps no state of its own.
 */
#include "platform/ui/InputBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace rt::InputBridge {

void Touch() { Engine::Current().System<InputSystem>(); }

std::vector<PointerSample> ReadPointers() {
    std::vector<PointerSample> out;
    for (const Pointer& p : Input::GetPointers()) {
        PointerSample s;
        s.id = p.IsTouch ? p.Id : kMousePointerId;
        s.isTouch = p.IsTouch;
        s.position = p.Position;
        // Both flags mark changes, so a pointer merely held or moved has neither set. A cancelled
        // touch counts as released.
        s.pressed = p.Phase == TouchPhase::Began;
        s.released = p.Phase == TouchPhase::Ended || p.Phase == TouchPhase::Canceled;
        if (!p.IsTouch) s.scroll = Input::MouseScrollDelta();
        out.push_back(s);
    }
    return out;
}

void FeedSelected(GameObject& selected) {
    InputField* field = selected.GetComponent<InputField>();
    if (!field || !field->IsFocused()) return;
    // Committed text first: it ends the composition it came from; a new one may follow.
    if (const std::string typed = Input::InputString(); !typed.empty()) field->TypeText(typed);
    // Comparing first avoids needless display updates, yet still passes on a composition that has
    // become empty.
    if (Input::CompositionString() != field->Composition()) field->SetComposition(Input::CompositionString());
    using Key = InputField::EditKey;
    const struct {
        KeyCode code;
        Key key;
        // Held deletion and arrow keys repeat; the others act once per press.
        bool repeats;
    } keys[] = {
        {KeyCode::Backspace, Key::Backspace, true}, {KeyCode::Delete, Key::Delete, true},
        {KeyCode::LeftArrow, Key::Left, true},      {KeyCode::RightArrow, Key::Right, true},
        {KeyCode::Home, Key::Home, false},          {KeyCode::End, Key::End, false},
        {KeyCode::Return, Key::Submit, false},      {KeyCode::KeypadEnter, Key::Submit, false},
        {KeyCode::Escape, Key::Cancel, false},
    };
    for (const auto& k : keys) {
        // Submit, Cancel or a listener can end the focus midway, and the remaining keys must then
        // not reach the field.
        if (!field->IsFocused()) break;
        if (k.repeats ? Input::GetKeyRepeat(k.code) : Input::GetKeyDown(k.code)) field->PressKey(k.key);
    }
}

void SetTextInput(bool on, const RectTransform* where) {
    if (!on) {
        Input::StopTextInput();
        return;
    }
    // Placed before text input starts, so the rectangle is already known by then. A null `where`
    // leaves the earlier one.
    if (where) Input::SetTextInputRect(where->ScreenRect());
    Input::StartTextInput();
}

}  // namespace rt::InputBridge
