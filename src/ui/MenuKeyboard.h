#pragma once
// Keyboard for the menus: Tab and the arrows move the focus between the buttons of the topmost
// window that has any, Enter or Space presses the focused one, Escape closes what is open or
// goes back one screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Button;
class RectTransform;

class MenuKeyboard : public Component {
    RT_COMPONENT(MenuKeyboard)
public:
    Button* Focused() const { return _focused.Get(); }

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    void MoveFocus(Vector2 direction);
    void Tab(bool backwards);
    void Escape();
    void ShowFrame();

    Ref<Button> _focused;
    // Drawn around the focused button; hidden while the mouse is used.
    Ref<RectTransform> _focusFrame;
};

}  // namespace rt
