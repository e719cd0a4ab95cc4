#pragma once
// A kinematic block sliding back and forth; it counts as ground.
#include "platform/core/Math.h"
#include "ragdoll/Ground.h"

namespace rt {

class Piston : public Ground {
    RT_COMPONENT(Piston)
public:
    void Fields(FieldVisitor& v) override {
        Ground::Fields(v);
        v("_time", _time);
        v("_randomDelay", _randomDelay);
        v("_movement", _movement);
        v("_splitMovement", _splitMovement);
    }

private:
    float _time = 0.4f;
    float _randomDelay = 0.5f;
    Vector3 _movement{0, 5, 0};
    bool _splitMovement = false;
};

}  // namespace rt
