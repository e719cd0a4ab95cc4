#pragma once
// The base of every sellable template (level, prop, vehicle, character): its price in coins.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class BaseShopElement : public Component {
    RT_COMPONENT(BaseShopElement)
public:
    int Price() const { return _price; }
    void Fields(FieldVisitor& v) override { v("_price", _price); }

protected:
    int _price = 1000;
};

}  // namespace rt
