/*
 * Leads the different ways of setting off a bomb to Blow. Hits, neighbouring blasts and
 * BlowDelayed go through DoBlow, which marks the bomb as blown before its fuse burns, while the
 * run-start timer leaves it unmarked until the end. Blow hides the bomb and stops its physics but
 * keeps the object alive, since the Blast routine still runs on it. Blast spreads the force over
 * several physics steps and then destroys the object; outside a run it is not started, so the bomb
 * remains and Update can show it again.
 */
#include "hazards/Bomb.h"

#include "gameplay/Game.h"
#include "gameplay/goals/GoalType.h"
#include "hazards/HazardRun.h"
#include "hazards/HazardStats.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/ReplayManager.h"

namespace rt {

void Bomb::Awake() {
    // The recorder sits on the root of what it records.
    _replayManager = GetGameObject().GetComponentInParent<ReplayManager>();
    if (!_replayManager && Game::Instanse) _replayManager = Game::Instanse->ReplayManager();
    _pitch = Random::Range(0.8f, 1.2f);
    _blowTimeForReplay = std::numeric_limits<float>::max();
    if (!Game::Instanse) {
        // Menu, replay and editor scenes show bombs; only a run lets them fall.
        if (auto* body = GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    } else {
        Game::Instanse->StartDismount.Add(this, &Bomb::OnStartDismount);
        _subscribed = true;
    }
    if (_sound) _sound->SetEnabled(UserData::Instance().Sound.Value());
    _path = ReplayManager::GetObjectPath(GetGameObject());
}

void Bomb::OnDestroy() {
    if (_subscribed && Game::Instanse) Game::Instanse->StartDismount.Remove(this, &Bomb::OnStartDismount);
}

void Bomb::Update() {
    // Slow motion lowers the sound too: at half speed a bomb with a pitch of 1.2 plays at 0.6.
    if (_sound) _sound->SetPitch(Time::TimeScale() * _pitch);
    // A replay rewound to before the blast shows the bomb again.
    if (_hidden && _replayManager && _replayManager->IsPlaying() && _replayManager->ReplayTime() < _blowTimeForReplay)
        SetShown(true);
}

void Bomb::SetShown(bool shown) {
    _hidden = !shown;
    for (auto* sprite : GetGameObject().GetComponentsInChildren<SpriteRenderer>(true)) sprite->SetEnabled(shown);
}

void Bomb::OnCollisionEnter(const Collision& collision) {
    // The threshold is compared with the closing speed, 10 by default, not with a force.
    if (!_isBlowed && collision.relativeVelocity.Magnitude() >= _triggerForce) DoBlow(_blowDelay);
}

void Bomb::DoBlow(float delay) {
    if (_isBlowed) return;
    // Set before the wait, so more hits during the delay do not light a second fuse.
    _isBlowed = true;
    StartRoutine(Fuse(delay, true));
}

void Bomb::OnStartDismount() {
    if (_blowTimer > 0) StartRoutine(Fuse(_blowTimer, false));
}

// DoBlow passes true for always: it has set _isBlowed itself, so the flag would stop its own fuse.
Routine Bomb::Fuse(float delay, bool always) {
    co_await Wait(delay);
    // A run-start fuse does nothing once the bomb went off some other way.
    if (always || !_isBlowed) Blow(0);
}

void Bomb::Blow(float blowTime) {
    _blowTimeForReplay = blowTime;
    _isBlowed = true;
    GameObject& go = GetGameObject();
    SetShown(false);
    // The object stays until the particles end, so it must stop colliding and falling now.
    for (auto* collider : go.GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
    if (auto* body = GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    if (auto* joint = GetComponent<Joint>()) Destroy(joint);
    if (_blowParticles) _blowParticles->Play(true);
    if (_sound) _sound->Play();
    hazard::ShakeCamera(_blowTime * 4, _cameraShake * _blowForce * 0.0015f);
    if (Game::Instanse) {
        StartRoutine(Blast());
        if (_isTNT) {
            ++HazardStats::Current().tntBlown;
            hazard::AddGoalProgress(GoalType::TNT);
        }
    }
    hazard::RecordTimedEvent(_path, "Blow");
    hazard::MenuHitReaction();
}

Routine Bomb::Blast() {
    float t = 0;
    _pos = GetTransform().Position();
    const Rigidbody* own = GetComponent<Rigidbody>();
    // The front grows as the force fades: with the defaults, 0.04 s in, the radius is 6 and the
    // force 60. A body inside the front is pushed again at each step.
    while (t < _blowTime) {
        const float f = Mathf::Clamp01(t / _blowTime);
        _radius = f * _blowRadius;
        _force = _blowForce * (1 - f);
        for (Collider* collider : Physics::OverlapSphere(_pos, _radius)) {
            Rigidbody* body = collider->AttachedRigidbody();
            if (!body || body == own) continue;
            body->AddExplosionForce(_force, _pos, _radius, 0.25f, ForceMode::Impulse);
            GameObject& target = body->GetGameObject();
            if (Bomb* other = target.GetComponent<Bomb>(); other && !other->IsBlowed()) {
                // By default a neighbour needs a force of 25 (25 * 0.4 = 10), which the front has
                // at radius 11.25. The short random delay staggers a chain of bombs.
                if (_force * 0.4f >= other->TriggerForce()) other->DoBlow(Random::Range(0.08f, 0.12f));
            } else if (DollPart* part = hazard::PartOf(target)) {
                // A force of 60 does 30 damage, again at each step that reaches the part.
                hazard::Damage(*part, static_cast<int>(_force * 0.5f), {hazard::PartPosition(*part)}, 1);
            }
        }
        t += Time::FixedDeltaTime();
        co_await NextPhysicsStep();
    }
    // Destroying the object earlier would cut the particles short.
    const float linger = _blowParticles ? _blowParticles->Duration() : 0;
    co_await Wait(linger);
    Destroy(&GetGameObject());
}

RT_REGISTER_COMPONENT(Bomb)

}  // namespace rt
