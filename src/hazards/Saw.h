#pragma once
// A spinning blade: its collider stays put while a child picture turns. It drags what touches it
// along the edge, spins it the other way, and cuts body parts every step they stay in contact.
#include <string>

#include "audio/TimeScaleDependedAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace rt {

class DollPart;

class Saw : public Component {
    RT_COMPONENT(Saw)
public:
    void Fields(FieldVisitor& v) override {
        v("_damageMultiplier", _damageMultiplier);
        v("_rotate", _rotate);
        v("_rotateSpeed", _rotateSpeed);
        v("_force", _force);
        v("_audio", _audio);
        v("_idleSound", _idleSound);
        v("_activeSound", _activeSound);
        v("_activeSoundMinTime", _activeSoundMinTime);
    }
    void Handlers(HandlerList& h) override {
        h.Add("PlayActive", this, &Saw::PlayActiveEvent);
        h.Add("PlayIdle", this, &Saw::PlayIdleEvent);
    }

    float RotateSpeed() const { return _rotateSpeed; }
    void SetRotateSpeed(float degreesPerSecond) { _rotateSpeed = degreesPerSecond; }

    void PlayActive();
    void PlayIdle();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    Routine StartSound();
    void Cut(const Collision& collision, bool enter);
    void PlayActiveEvent(float) { PlayActive(); }
    void PlayIdleEvent(float) { PlayIdle(); }
    // Zero counts as positive.
    static float SignOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

    DollPart* _part = nullptr;
    Vector3 _tempForce;
    float _time = 0;
    float _damageMultiplier = 1;
    Ref<Transform> _rotate;
    float _rotateSpeed = -1200;
    float _force = 100;
    Ref<TimeScaleDependedAudio> _audio;
    AssetRef<AudioClip> _idleSound;
    AssetRef<AudioClip> _activeSound;
    float _activeSoundMinTime = 0.1f;
    std::string _path;
};

}  // namespace rt
