/*
 * Turns a pointer click or a Press call into the button's callbacks, ignoring both while the
 * button is inactive, disabled or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    InvokeAll(_onClickCalls);
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    // The name "onClick" maps to the wired calls; the onClick event itself is not listed.
    v("onClick", _onClickCalls);
}

}  // namespace rt
