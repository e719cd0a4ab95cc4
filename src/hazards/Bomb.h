#pragma once
// A rigid body that explodes when hit hard enough, when a blast or an arrow reaches it, or when its
// fuse from the run start runs out. The blast is a shock front growing to its radius while its
// strength falls to zero; it pushes every body inside each step, hurts body parts and sets off
// other bombs. TNT counts towards TNT goals.
#include <limits>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/ParticleSystem.h"

namespace rt {

class ReplayManager;

class Bomb : public Component {
    RT_COMPONENT(Bomb)
public:
    void Fields(FieldVisitor& v) override {
        v("_blowParticles", _blowParticles);
        v("_sound", _sound);
        v("_triggerForce", _triggerForce);
        v("_blowForce", _blowForce);
        v("_blowRadius", _blowRadius);
        v("_blowTime", _blowTime);
        v("_blowDelay", _blowDelay);
        v("_blowTimer", _blowTimer);
        v("_cameraShake", _cameraShake);
        v("_isTNT", _isTNT);
    }
    void Handlers(HandlerList& h) override { h.Add("Blow", this, &Bomb::Blow); }

    bool IsBlowed() const { return _isBlowed; }
    bool IsTNT() const { return _isTNT; }
    float TriggerForce() const { return _triggerForce; }
    // The blast front of the current physics step.
    float BlastRadius() const { return _radius; }
    float BlastForce() const { return _force; }

    // Explodes after delay seconds of game time; once.
    void DoBlow(float delay);
    void BlowDelayed() { DoBlow(_blowDelay); }
    // Explodes now. blowTime is the recording time (kept for replays that rewind past it).
    void Blow(float blowTime);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

private:
    void OnStartDismount();
    void SetShown(bool shown);
    Routine Fuse(float delay, bool always);
    Routine Blast();

    Vector3 _pos;
    float _radius = 0;
    float _force = 0;
    float _pitch = 1;
    float _blowTimeForReplay = std::numeric_limits<float>::max();
    ReplayManager* _replayManager = nullptr;
    bool _hidden = false;
    Ref<ParticleSystem> _blowParticles;
    Ref<AudioSource> _sound;
    float _triggerForce = 10;
    float _blowForce = 100;
    float _blowRadius = 15;
    float _blowTime = 0.1f;
    float _blowDelay = 0;
    float _blowTimer = 0;
    float _cameraShake = 1;
    bool _isTNT = false;
    bool _isBlowed = false;
    bool _subscribed = false;
    std::string _path;
};

}  // namespace rt
