#pragma once
// A prop the player places on a prop spot before the run (walls, ramps, turrets...). Walkable
// props take the level's ground colour, a shade lighter so they stand out.
#include "app/BaseShopElement.h"

namespace rt {

class Prop : public BaseShopElement {
    RT_COMPONENT(Prop)
public:
    void Awake() override;
};

}  // namespace rt
