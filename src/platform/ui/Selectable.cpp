/*
 * Derives one state from the interactable, pointer and selection flags and shows it as a tint on
 * the target graphic. The event methods change a flag and call ShowState, which works the state
 * out afresh. Update repeats that call every frame, which also picks up changes that make no call
 * of their own, such as OnSelect and OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace rt {

void ColorBlock::Fields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ShowState(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::Resolve(GetGameObject()).interactable; }

// The order is the priority. Pressed needs the pointer inside as well, so a held control whose
// pointer slides off falls back to Selected, if it has the selection, or to Normal.
Selectable::SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    if (_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::ShowState(bool instant) {
    const SelectionState state = CurrentState();
    // Update comes here every frame; without this test each call would start the fade again.
    if (_hasShown && state == _shown && !instant) return;
    _shown = state;
    _hasShown = true;
    Graphic* g = _targetGraphic.Get();
    if (!g || _transition != Transition::ColorTint) return;
    Color c = _colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = _colors.normalColor; break;
        case SelectionState::Highlighted: c = _colors.highlightedColor; break;
        case SelectionState::Pressed: c = _colors.pressedColor; break;
        case SelectionState::Selected: c = _colors.selectedColor; break;
        case SelectionState::Disabled: c = _colors.disabledColor; break;
    }
    g->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0 : _colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    UiSystem::Get().SetSelected(&GetGameObject());
    ShowState(false);
}

// Clears the flag even when the control is not interactable, so one disabled during a press does
// not come back pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ShowState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ShowState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ShowState(false);
}

void Selectable::Awake() {
    // A graphic that is already set wins over the one on this object.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ShowState(true); }

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
    // Clears the selection only when this control holds it, and asks for the UI system only while
    // the engine exists.
    if (Engine::Exists() && _selected) UiSystem::Get().SetSelected(nullptr);
    ShowState(true);
}

// A group's flag may change at any time; the tint follows it here rather than through a listener.
void Selectable::Update() { ShowState(false); }

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", _interactable);
    v("transition", _transition);
    v("colors", _colors);
    v("targetGraphic", _targetGraphic);
}

}  // namespace rt
