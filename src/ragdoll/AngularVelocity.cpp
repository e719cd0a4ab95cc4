/*
 * Sets the body's spin again on each physics step, so contacts and damping cannot wear it down,
 * and tunes the hum to the speed.
 */
#include "ragdoll/AngularVelocity.h"

#include <cmath>

#include "audio/TimeScaleDependedAudio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rt {

RT_REGISTER_COMPONENT(AngularVelocity)

void AngularVelocity::Awake() {
    _body = GetComponent<Rigidbody>();
    if (!_audio) _audio = GetGameObject().GetComponentInChildren<TimeScaleDependedAudio>(true);
}

void AngularVelocity::FixedUpdate() {
    if (_body) _body->SetAngularVelocity({0, 0, _velocity});
}

void AngularVelocity::Update() {
    // Either direction sounds the same: -4 gives a pitch of 1.
    if (TimeScaleDependedAudio* a = _audio.Get()) a->Pitch = std::fabs(_velocity) * 0.25f;
}

}  // namespace rt
