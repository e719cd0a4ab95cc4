/*
 * Ties a component to the language registry: it joins in Awake and leaves in OnDestroy, and the
 * destructor repeats the removal in case OnDestroy never ran.
 */
#include "localization/SlItem.h"

#include "localization/Sl.h"
#include "platform/core/Reflection.h"

namespace rt {

SlItem::~SlItem() { Sl::RemoveItem(this); }

void SlItem::Awake(bool enabled) {
    if (enabled && _autoSetKeyValue) SetValue(Sl::CurrentLanguage().Id, _key);
    Sl::AddItem(this);
}

void SlItem::OnDestroy() { Sl::RemoveItem(this); }

void SlItem::Fields(FieldVisitor& v) {
    v("_key", _key);
    v("_autoSetKeyValue", _autoSetKeyValue);
}

}  // namespace rt
