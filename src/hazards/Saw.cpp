/*
 * Turns a blade's picture, hums, and hands collisions to Cut, which pushes the touching body and
 * damages it if it is a body part. PlayActive and PlayIdle share the countdown _time: while it is
 * above zero neither starts a sound, so brief touches do not chop the active one short. Both
 * record themselves under the path taken in Start.
 */
#include "hazards/Saw.h"

#include <cmath>

#include "audio/TimeScaleDependedAudio.h"
#include "gameplay/goals/GoalType.h"
#include "platform/audio/AudioSource.h"
#include "hazards/HazardRun.h"
#include "hazards/HazardStats.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "replay/ReplayManager.h"

namespace rt {

void Saw::Awake() {
    if (!_audio) _audio = GetGameObject().GetComponentInChildren<TimeScaleDependedAudio>(true);
}

void Saw::Start() {
    _path = ReplayManager::GetObjectPath(GetGameObject());
    StartRoutine(StartSound());
}

Routine Saw::StartSound() {
    if (AudioSource* source = _audio ? _audio->Audio() : nullptr) source->SetLoop(true);
    // Saws of one level do not hum in step.
    co_await Wait(Random::Range(0.0f, 0.5f));
    PlayIdle();
}

void Saw::Update() {
    const float dt = Time::DeltaTime();
    if (_rotate) _rotate->Rotate({0, 0, _rotateSpeed * dt});
    if (_time > 0) {
        _time -= dt;
        if (_time < 0) {
            _time = 0;
            // A PlayIdle from OnCollisionExit is ignored during the countdown, so the return to
            // the idle sound happens here.
            PlayIdle();
        }
    }
    if (_audio) {
        // Slower blades hum lower, but never below half pitch while they turn.
        const float a = std::fabs(_rotateSpeed) / 1200;
        // Halfway between a and 1: 1200 degrees a second gives 1, 600 gives 0.75, and a stopped
        // blade 0.
        _audio->Pitch = a > 0 ? a + (1 - a) * 0.5f : 0;
    }
}

void Saw::PlayActive() {
    if (_time > 0) return;
    _time = _activeSoundMinTime;
    if (AudioSource* source = _audio ? _audio->Audio() : nullptr) {
        source->SetClip(_activeSound.Shared());
        source->Play();
    }
    hazard::RecordTimedEvent(_path, "PlayActive");
}

void Saw::PlayIdle() {
    if (_time > 0) return;
    if (AudioSource* source = _audio ? _audio->Audio() : nullptr) {
        source->SetClip(_idleSound.Shared());
        source->Play();
    }
    hazard::RecordTimedEvent(_path, "PlayIdle");
}

void Saw::OnCollisionEnter(const Collision& collision) {
    PlayActive();
    Cut(collision, true);
}

void Saw::OnCollisionStay(const Collision& collision) {
    if (Time::TimeScale() > 0) Cut(collision, false);
}

void Saw::OnCollisionExit(const Collision&) { PlayIdle(); }

void Saw::Cut(const Collision& collision, bool enter) {
    if (collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    const Vector3 n = contact.normal;
    // The normal turned a quarter clockwise runs along the edge, and the sign of the speed picks
    // the direction. A normal of (0, 1) with the default speed and force gives (-100, 0).
    _tempForce = Vector3{n.y, -n.x, 0}.Normalized() * (_force * SignOf(_rotateSpeed));
    if (Rigidbody* body = collision.rigidbody) {
        body->AddForce(_tempForce);
        body->AddTorque({0, 0, _force * SignOf(-_rotateSpeed)});
    }
    DollPart* part = collision.gameObject ? hazard::PartOf(*collision.gameObject) : nullptr;
    // Other bodies have had their push by now; only parts go on to damage.
    if (!part) return;
    _part = part;
    // The fraction is dropped: speed 7.6, multiplier 1 and minimum 5 give 12.
    const int damage = static_cast<int>(collision.relativeVelocity.Magnitude() * _damageMultiplier +
                                        static_cast<float>(hazard::MinDamage(*part)));
    // Saw blood is three times as strong as a plain impact's.
    hazard::Damage(*part, damage, {contact.point}, 3);
    // Counted on enter only, since stay calls would count one contact many times.
    if (enter) {
        ++HazardStats::Current().sawHits;
        hazard::AddGoalProgress(GoalType::Saws);
    }
}

RT_REGISTER_COMPONENT(Saw)

}  // namespace rt
