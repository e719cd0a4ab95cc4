/*
 * Passes pointer events on to separate listener lists, but only while the button on the same
 * object can be used. Awake looks up that button and the caption, and the other methods do nothing
 * or return an empty value without them.
 */
#include "ui/MyButton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(MyButton)

void MyButton::Awake() {
    _button = GetComponent<Button>();
    // Stops at the first child that holds a text; without one the caption stays null.
    for (const auto& child : GetGameObject().Children())
        if ((_text = child->GetComponentInChildren<Text>(true))) break;
}

void MyButton::RemoveAllListeners() {
    for (Event<>* e : {&_onClickListeners, &_onUpListeners, &_onDownListeners, &_onEnterListeners, &_onExitListeners})
        e->Clear();
}

void MyButton::Fire(const Event<>& listeners) {
    // Applies to every kind of event, release and exit included.
    if (!_button || !_button->IsInteractable()) return;
    // The walk runs over a snapshot, so a listener may add or remove listeners safely.
    listeners.Invoke();
}

std::string MyButton::GetText() const { return _text ? _text->GetText() : std::string(); }

void MyButton::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

bool MyButton::IsEnabled() const { return _button && _button->Interactable(); }

void MyButton::SetIsEnabled(bool enabled) {
    if (_button) _button->SetInteractable(enabled);
}

}  // namespace rt
