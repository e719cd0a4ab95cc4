/*
 * Registers the mask component and shows its one setting to field visitors.
 */
#include "platform/ui/Mask.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace rt {

RT_REGISTER_COMPONENT(Mask)

void Mask::Fields(FieldVisitor& v) { v("showMaskGraphic", _showMaskGraphic); }

}  // namespace rt
