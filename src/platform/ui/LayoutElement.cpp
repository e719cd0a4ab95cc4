/*
 * Registers the layout override component and shows a visitor its flag and six sizes under string
 * names; sizes go through raw, an unset -1 included.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace rt {

RT_REGISTER_COMPONENT(LayoutElement)

void LayoutElement::Fields(FieldVisitor& v) {
    v("ignoreLayout", _ignoreLayout);
    v("minWidth", _minWidth);
    v("minHeight", _minHeight);
    v("preferredWidth", _preferredWidth);
    v("preferredHeight", _preferredHeight);
    v("flexibleWidth", _flexibleWidth);
    v("flexibleHeight", _flexibleHeight);
}

}  // namespace rt
