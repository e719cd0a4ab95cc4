#include "localization/SlItem.h"

#include "localization/Sl.h"

namespace rt {

SlItem::~SlItem() { Sl::RemoveItem(this); }

void SlItem::Awake(bool enabled) {
    if (enabled && _autoSetKeyValue) SetValue(Sl::CurrentLanguage().Id, _key);
    Sl::AddItem(this);
}

}  // namespace rt
