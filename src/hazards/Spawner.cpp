/*
 * Drops clones of randomly chosen templates. Spawn draws all the indices first and returns them,
 * then Drop makes the objects one at a time with a random wait after each. SpawnForReplay takes
 * such a list and makes them in one go, with kinematic bodies that forces do not move. Both use
 * Make, so drop i gets the same name either way.
 */
#include "hazards/Spawner.h"

#include <string>

#include "hazards/HazardRun.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"

namespace rt {

std::vector<int> Spawner::Spawn() {
    // A negative amount gives an empty list. Without templates the list keeps its length, filled
    // with zeros, but nothing drops.
    _ids.assign(static_cast<size_t>(std::max(_amount, 0)), 0);
    const int count = static_cast<int>(_templates.size());
    for (int& id : _ids) id = count > 0 ? Random::Range(0, count) : 0;
    if (count > 0) StartRoutine(Drop());
    else Log::Warning("Spawner " + GetGameObject().Name() + " has no templates");
    return _ids;
}

GameObject* Spawner::Make(int i, int templateIndex, Vector3 position) {
    // A bad index or empty slot skips that drop; later drops keep their numbers.
    if (templateIndex < 0 || templateIndex >= static_cast<int>(_templates.size()) || !_templates[templateIndex])
        return nullptr;
    const Quaternion rotation = Quaternion::Euler(0, 0, static_cast<float>(Random::Range(0, 360)));
    GameObject* drop = Instantiate(*_templates[templateIndex], position, rotation, &GetGameObject());
    // Recorded paths name the drops by their order.
    drop->SetName("spawned" + std::to_string(i));
    return drop;
}

Routine Spawner::Drop() {
    for (int i = 0; i < _amount; ++i) {
        const Vector3 p = GetTransform().Position();
        // The zone is centred on the spawner: a width of 6 at x = 10 gives 7 to 13.
        const Vector3 at{p.x + Random::Range(-_zone.x / 2, _zone.x / 2), p.y + Random::Range(-_zone.y / 2, _zone.y / 2),
                         0};
        if (GameObject* drop = Make(i, _ids[static_cast<size_t>(i)], at)) {
            if (auto* body = drop->GetComponent<Rigidbody>())
                body->AddForce({0, -Random::Range(_minStartSpeed, _maxStartSpeed), 0}, ForceMode::VelocityChange);
            hazard::Register(*drop);
        }
        co_await Wait(Random::Range(_minDelay, _maxDelay));
    }
}

void Spawner::SpawnForReplay(const std::vector<int>& ids) {
    // The smaller count guards against reading past a short list.
    const int n = std::min(_amount, static_cast<int>(ids.size()));
    for (int i = 0; i < n; ++i)
        if (GameObject* drop = Make(i, ids[static_cast<size_t>(i)], GetTransform().Position()))
            for (auto* body : drop->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(true);
}

RT_REGISTER_COMPONENT(Spawner)

}  // namespace rt
