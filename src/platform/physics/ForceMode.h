#pragma once
// How a force or torque given to a rigid body is applied.
namespace rt {

enum class ForceMode {
    Force = 0,           // continuous, scaled by the step length and divided by the mass
    Impulse = 1,         // at once, divided by the mass
    VelocityChange = 2,  // at once, ignoring the mass
    Acceleration = 3,    // continuous, ignoring the mass
};

}  // namespace rt
