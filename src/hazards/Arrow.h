#pragma once
// A projectile that flies straight along its own -x (or homes on the ragdoll), sticks into what it
// hits with a breakable joint, pushes it and hurts body parts. One that carries a Bomb explodes.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collision.h"

namespace rt {

class Bomb;
class Collider;
class Rigidbody;

class Arrow : public Component {
    RT_COMPONENT(Arrow)
public:
    void Fields(FieldVisitor& v) override {
        v("_mass", _mass);
        v("_speed", _speed);
        v("_autoAim", _autoAim);
        v("_autoAimSpeed", _autoAimSpeed);
        v("_forceMultiplier", _forceMultiplier);
        v("_damageMultiplier", _damageMultiplier);
        v("_breakForce", _breakForce);
        v("_shootSound", _shootSound);
        v("_hitSound", _hitSound);
    }
    void Handlers(HandlerList& h) override {
        h.Add("PlayShootSound", this, &Arrow::PlayShootSound);
        h.Add("PlayHitSound", this, &Arrow::PlayHitSound);
    }

    bool IsFlying() const { return _isFlying; }
    void SetAutoAim(bool autoAim) { _autoAim = autoAim; }

    void Shoot();
    // Sticks into that collider (or passes through what arrows ignore).
    void Attach(Collider& other);
    void PlayShootSound();
    void PlayHitSound();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool PassesThrough(const Collider& other) const;

    Vector2 _shootPosition;
    RaycastHit _hit;
    Rigidbody* _body = nullptr;
    Collider* _collider = nullptr;
    bool _isFlying = false;
    std::string _path;
    Bomb* _bomb = nullptr;
    float _mass = 0.5f;
    float _speed = 200;
    bool _autoAim = false;
    float _autoAimSpeed = 5;
    float _forceMultiplier = 1;
    float _damageMultiplier = 1;
    float _breakForce = 200;
    Ref<AudioSource> _shootSound;
    Ref<AudioSource> _hitSound;
};

}  // namespace rt
