/*
 * Stores a count, writes it to the text if there is one, and switches the object on above zero and
 * off otherwise.
 */
#include "ui/Indicator.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(Indicator)

void Indicator::Fields(FieldVisitor& v) {
    v("_value", _value);
    v("_text", _text);
}

void Indicator::SetValue(int value) {
    _value = value;
    if (_text) _text->SetText(std::to_string(value));
    GetGameObject().SetActive(value > 0);
}

}  // namespace rt
