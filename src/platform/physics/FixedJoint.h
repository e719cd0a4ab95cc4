#pragma once
// Holds its body rigidly to the connected body (or the world) in the pose they had when linked.
// Fields: those of Joint.
#include "platform/physics/Joint.h"

namespace rt {

class FixedJoint final : public Joint {
    RT_COMPONENT(FixedJoint)
public:
    void ConfigureAxis(btGeneric6DofSpring2Constraint& c) const override;
};

}  // namespace rt
