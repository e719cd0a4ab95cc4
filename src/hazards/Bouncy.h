#pragma once
// A pad that throws whatever lands on it: the farther from its centre, the harder, fading over a
// few physics steps.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/physics/ForceMode.h"

namespace rt {

class Rigidbody;

class Bouncy : public Component {
    RT_COMPONENT(Bouncy)
public:
    void Fields(FieldVisitor& v) override {
        v("_bounceForce", _bounceForce);
        v("_forceMode", _forceMode);
        v("_bounceFrames", _bounceFrames);
    }

    void SetForceMode(ForceMode mode) { _forceMode = mode; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine Push(Ref<Rigidbody> body, Vector3 force);

    Vector3 _force;
    float _bounceForce = 3000;
    ForceMode _forceMode = ForceMode::Force;
    int _bounceFrames = 5;
};

}  // namespace rt
