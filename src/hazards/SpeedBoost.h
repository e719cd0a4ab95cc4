#pragma once
// A zone that shoves vehicle parts forward along its own x axis as they enter it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class SpeedBoost : public Component {
    RT_COMPONENT(SpeedBoost)
public:
    void Fields(FieldVisitor& v) override { v("_force", _force); }

    void OnTriggerEnter(Collider& other) override;

private:
    float _force = 1000;
};

}  // namespace rt
