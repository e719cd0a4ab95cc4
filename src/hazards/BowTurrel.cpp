/*
 * Splits the work between Update, which aims and holds the unshot arrows at the nock, and the
 * Shooting routine, which releases them. _index divides the two: arrows before it have been shot
 * and fly on their own, those from it on are still carried. Update also sets _inRadius, which
 * Shooting waits for. Without a running game no aiming or shooting takes place.
 */
#include "hazards/BowTurrel.h"

#include <cmath>

#include "gameplay/Game.h"
#include "hazards/Arrow.h"
#include "hazards/HazardRun.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace rt {

void BowTurrel::Start() {
    if (!_arrowTemplate) return;
    Transform& nock = _arrowTransform ? *_arrowTransform : GetTransform();
    for (int i = 0; i < _shoots; ++i) {
        // The copies hang on the turret's parent, so turning the turret does not turn them; Update
        // has to.
        GameObject* copy = Instantiate(*_arrowTemplate, nock.Position(), nock.Rotation(), GetGameObject().Parent());
        copy->SetName("arrow" + std::to_string(i + 1));
        if (!Game::Instanse) {
            for (auto* c : copy->GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
            for (auto* b : copy->GetComponentsInChildren<Rigidbody>(true)) b->SetIsKinematic(true);
        }
        _arrows.emplace_back(copy->GetComponent<Arrow>());
    }
    if (Game::Instanse) {
        Game::Instanse->StartDismount.Add(this, &BowTurrel::OnStartDismount);
        _subscribed = true;
    }
}

void BowTurrel::OnDestroy() {
    if (_subscribed && Game::Instanse) Game::Instanse->StartDismount.Remove(this, &BowTurrel::OnStartDismount);
}

void BowTurrel::Update() {
    if (!Game::Instanse) return;
    Transform& nock = _arrowTransform ? *_arrowTransform : GetTransform();
    for (size_t i = static_cast<size_t>(_index); i < _arrows.size(); ++i)
        if (Arrow* arrow = _arrows[i].Get()) arrow->GetTransform().SetPositionAndRotation(nock.Position(), nock.Rotation());
    UpdateAim();
}

void BowTurrel::UpdateAim() {
    Transform* target = hazard::FollowTarget();
    if (!target) {
        _inRadius = false;
        return;
    }
    const Vector3 p = GetTransform().Position();
    const Vector3 q = target->Position();
    _inRadius = Vector2::Distance({p.x, p.y}, {q.x, q.y}) <= _radius;
    if (_autoAim) {
        // The barrel is the turret's +y: point it at the target.
        const float angle = std::atan2(p.y - q.y, p.x - q.x) * 57.29578f + 90;
        // With the target straight above, the angle is -90 + 90 = 0, which leaves +y pointing up.
        GetTransform().SetEulerAngles({0, 0, angle});
    }
}

void BowTurrel::OnStartDismount() { StartRoutine(Shooting()); }

Routine BowTurrel::Shooting() {
    co_await Wait(_shootFrequency);
    while (_index < static_cast<int>(_arrows.size())) {
        while (!_inRadius) co_await NextFrame();
        if (Arrow* arrow = _arrows[static_cast<size_t>(_index)].Get()) arrow->Shoot();
        // From here on Update stops carrying the arrow; at the old index it would be pulled back
        // to the nock.
        ++_index;
        if (_index >= static_cast<int>(_arrows.size())) break;
        // With the defaults the five arrows leave at 2, 4, 6, 8 and 10 s at the earliest; time out
        // of range delays the rest.
        co_await Wait(_shootFrequency);
    }
}

RT_REGISTER_COMPONENT(BowTurrel)

}  // namespace rt
