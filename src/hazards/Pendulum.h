#pragma once
// A kinematic body swinging between +angle and -angle about its pivot, only in the play scene.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class Rigidbody;

class Pendulum : public Component {
    RT_COMPONENT(Pendulum)
public:
    void Fields(FieldVisitor& v) override {
        v("_time", _time);
        v("_randomDelay", _randomDelay);
        v("_angle", _angle);
        v("_gizmosRadius", _gizmosRadius);
    }

    float Angle() const { return _currentAngle; }

    void Start() override;
    void OnDestroy() override;

private:
    Rigidbody* _body = nullptr;
    float _time = 3;
    float _randomDelay = 0;
    float _angle = 45;
    float _gizmosRadius = 1;
    float _currentAngle = 0;
};

}  // namespace rt
