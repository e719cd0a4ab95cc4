#pragma once
// Inside the physics module: the project's physics settings (assets/ProjectSettings/Physics.json:
// gravity and the layer pairs that never touch), read once and changeable at run time.
#include <cstdint>

#include "platform/core/Math.h"

namespace rt::phys {

struct Settings {
    unsigned collisionMasks[32];  // bit b of mask a: layers a and b collide
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
};

Settings& GetSettings();

}  // namespace rt::phys
