#pragma once
// A named, reusable particle effect: emitted at a point, turned, and scaled by a strength.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class ParticleSystem;

class ParticleElement : public Component {
    RT_COMPONENT(ParticleElement)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;

    // Places the emitter at position, turned by angle degrees about z, and throws a burst whose
    // count, lifetime, speed and size scale with strength (clamped to 0.._maxStrength).
    void Emit(Vector3 position, float angle, float strength);

    int EmissionCount() const { return _emissionCount; }
    ParticleSystem* Particle() const { return _particle; }

private:
    ParticleSystem* _particle = nullptr;
    float _origLifeTime = 0, _origSpeed = 0, _origSize = 0;
    int _count = 0;
    float _lifeTime = 0, _speed = 0, _size = 0;
    int _emissionCount = 10;
    float _maxStrength = 5;
    bool _affectCount = true, _affectLifeTime = true, _affectSpeed = true, _affectSize = true;
};

}  // namespace rt
