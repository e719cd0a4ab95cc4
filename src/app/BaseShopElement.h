#pragma once
// The base of every sellable template (level, prop, vehicle, character): its price in coins.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class BaseShopElement : public Component {
    RT_COMPONENT(BaseShopElement)
public:
    int Price() const { return _price; }
    // Place among the items of the same price (all characters are free): the catalog's own order.
    int CatalogOrder() const { return _catalogOrder; }
    void Fields(FieldVisitor& v) override {
        v("_price", _price);
        v("_catalogOrder", _catalogOrder);
    }

protected:
    int _price = 1000;
    int _catalogOrder = 0;
};

}  // namespace rt
