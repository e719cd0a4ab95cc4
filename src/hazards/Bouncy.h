#pragma once
// A pad that throws whatever lands on it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class Bouncy : public Component {
    RT_COMPONENT(Bouncy)
public:
    void Fields(FieldVisitor& v) override {
        v("_bounceForce", _bounceForce);
        v("_bounceFrames", _bounceFrames);
    }

private:
    float _bounceForce = 3000;
    int _bounceFrames = 5;
};

}  // namespace rt
