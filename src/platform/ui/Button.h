#pragma once
// A clickable control: onClick runs on a click (a release over the button that took the press)
// while the button is interactable, then the calls wired in the template.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace rt {

class Button : public Selectable {
    RT_COMPONENT(Button)
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& d) override;
    // Clicks it from code (tests, keyboard), with the same interactable check.
    void Press();

    void Fields(FieldVisitor& v) override;

private:
    std::vector<UiCall> _onClickCalls;
};

}  // namespace rt
