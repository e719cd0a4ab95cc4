#pragma once
// One breakable body of a vehicle (wheels are parts too).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class VehiclePart : public Component {
    RT_COMPONENT(VehiclePart)
public:
    bool IsBroken() const { return _isBroken; }

private:
    bool _isBroken = false;
};

}  // namespace rt
