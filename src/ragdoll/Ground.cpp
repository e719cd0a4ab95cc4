/*
 * Throws dust where a body hits this object hard enough, and records the emission so that a replay
 * can repeat it. The live path works out strength and points from the collision and sends them on
 * as text; ShowDust parses that text and emits at the same points without any collision. The path
 * stored in Start names this object in the recorded event.
 */
#include "ragdoll/Ground.h"

#include <algorithm>

#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/EffectEvents.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(Ground)

void Ground::Start() { _path = ReplayManager::GetObjectPath(GetGameObject()); }

namespace {
// Bombs land often and hard; their dust would hide the blast.
bool IsBomb(const GameObject& go) {
    for (const auto& c : go.Components())
        if (std::string_view(c->TypeName()) == "Bomb") return true;
    return false;
}
}  // namespace

void Ground::OnCollisionEnter(const Collision& collision) {
    if (!collision.rigidbody) return;
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (!dust) return;
    const Vector3 v = collision.rigidbody->Velocity();
    // The cast drops the fraction before the threshold test: with the default of 26, a sum of 25.9
    // becomes 25 and throws nothing.
    const int x = static_cast<int>(collision.relativeVelocity.Magnitude() + v.Magnitude());
    if (static_cast<float>(x) < _minForceToParticle) return;
    // An impact of 40 by a body of mass 2 gives 40 * 2.5 / 200 = 0.5, or 0.05 for a bomb.
    float s = static_cast<float>(x) * (collision.rigidbody->Mass() * 0.75f + 1) / 200;
    if (IsBomb(collision.rigidbody->GetGameObject())) s *= 0.1f;
    std::vector<Vector3> points;
    for (size_t i = 0; i < std::min<size_t>(3, collision.contacts.size()); ++i) {
        points.push_back(collision.contacts[i].point);
        dust->Emit(collision.contacts[i].point, 0, s);
    }
    RecordEvent(_path, "ShowDust", EffectText(s, points));
}

void Ground::ShowDust(const std::string& parameters) {
    float s = 0;
    std::vector<Vector3> points;
    if (!ParseEffectText(parameters, s, points)) return;
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (!dust) return;
    for (const Vector3& p : points) dust->Emit(p, 0, s);
}

}  // namespace rt
