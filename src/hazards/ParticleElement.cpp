/*
 * Throws bursts from the ParticleSystem on the same object, scaled by a strength. Awake caches the
 * system's authored lifetime, speed and size, and Emit starts from those cached values each time,
 * so one burst's scaling does not carry over into the next.
 */
#include "hazards/ParticleElement.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace rt {

RT_REGISTER_COMPONENT(ParticleElement)

void ParticleElement::Fields(FieldVisitor& v) {
    v("_emissionCount", _emissionCount);
    v("_maxStrength", _maxStrength);
    v("_affectCount", _affectCount);
    v("_affectLifeTime", _affectLifeTime);
    v("_affectSpeed", _affectSpeed);
    v("_affectSize", _affectSize);
}

void ParticleElement::Awake() {
    _particle = GetComponent<ParticleSystem>();
    if (!_particle) {
        Log::Error("ParticleSystem component not found!");
        return;
    }
    _particle->SetPlayOnAwake(false);
    _origLifeTime = _particle->StartLifetime();
    _origSpeed = _particle->StartSpeed();
    _origSize = _particle->StartSize();
}

void ParticleElement::Emit(Vector3 position, float angle, float strength) {
    if (!_particle) return;
    Transform& t = GetTransform();
    t.SetPosition(position);
    // Only z is replaced; a tilt about x or y set on the object stays.
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y, angle});

    _count = _emissionCount;
    _lifeTime = _origLifeTime;
    _speed = _origSpeed;
    _size = _origSize;
    // A strength of 1 gives the authored values. With the default count of 10 and maximum of 5,
    // 2.5 gives 25 particles and 9 is cut to 5, giving 50; zero or less gives none while
    // _affectCount is set.
    const float s = Mathf::Clamp(strength, 0.0f, _maxStrength);
    if (_affectCount) _count = Mathf::RoundToInt(s * static_cast<float>(_emissionCount));
    if (_affectLifeTime) _lifeTime *= s;
    if (_affectSpeed) _speed *= s;
    if (_affectSize) _size *= s;

    _particle->SetStartLifetime(_lifeTime);
    _particle->SetStartSpeed(_speed);
    _particle->SetStartSize(_size);
    _particle->Emit(_count);
}

}  // namespace rt
