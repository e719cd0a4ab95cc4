/*
 * Locks rotation about z with equal limits (0 to 0); x and y, lower above upper, stay free.
 */
#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(FixedJoint)

void FixedJoint::ConfigureAxis(btGeneric6DofSpring2Constraint& c) const {
    c.setAngularLowerLimit(btVector3(1, 1, 0));
    c.setAngularUpperLimit(btVector3(-1, -1, 0));
}

}  // namespace rt
