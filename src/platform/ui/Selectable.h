#pragma once
// Base of the controls (buttons, sliders, input fields): an interactable flag, the colour tint
// of its target graphic for each state, and selection (the control that takes the keyboard).
// A control is usable only when its own flag and every canvas group above allow it; otherwise it
// ignores pointer events and shows its disabled colour.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    void Fields(FieldVisitor& v);
};

class Selectable : public Component, public IPointerHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition t) { _transition = t; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }

    // Takes the keyboard (input fields); the UI system calls these when the selection moves.
    virtual void OnSelect() { _selected = true; }
    virtual void OnDeselect() { _selected = false; }
    bool IsSelected() const { return _selected; }

    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

protected:
    // Shows the present state on the target graphic (instantly, or with the fade).
    void ShowState(bool instant);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;

private:
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
    SelectionState _shown = SelectionState::Normal;
    bool _hasShown = false;
};

}  // namespace rt
