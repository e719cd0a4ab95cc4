#pragma once
// Spins a body at a fixed rate about z (turning level pieces); its hum rises with the speed.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class Rigidbody;
class TimeScaleDependedAudio;

class AngularVelocity : public Component {
    RT_COMPONENT(AngularVelocity)
public:
    void Fields(FieldVisitor& v) override {
        v("_velocity", _velocity);
        v("_audio", _audio);
    }
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Radians per second about z.
    float Velocity() const { return _velocity; }
    void SetVelocity(float velocity) { _velocity = velocity; }

private:
    Rigidbody* _body = nullptr;
    float _velocity = 0;
    Ref<TimeScaleDependedAudio> _audio;
};

}  // namespace rt
