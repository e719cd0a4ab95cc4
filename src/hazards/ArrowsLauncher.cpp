/*
 * Makes all arrows up front in Start and lets the trigger begin Volley, which shoots them in the
 * order they were made. _fired and the switched-off zone both keep a second volley from starting.
 * Volley tests each reference before use, so an arrow that is gone is skipped.
 */
#include "hazards/ArrowsLauncher.h"

#include "hazards/Arrow.h"
#include "hazards/HazardRun.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"

namespace rt {

void ArrowsLauncher::Start() {
    if (auto* zone = GetComponent<Collider>()) zone->SetIsTrigger(true);
    if (!_arrowTemplate) return;
    for (int i = 0; i < _arrowsCount; ++i) {
        GameObject* copy = Instantiate(*_arrowTemplate, &GetGameObject());
        // Arrows pass through objects whose name starts with this, so a volley does not catch on
        // itself.
        copy->SetName("arrow" + std::to_string(i + 1));
        if (hazard::InPlay()) {
            // A zone 10 wide spreads the arrows from -5 to 5.
            const float x = _widthSpawn ? Random::Range(-_spawnZone.x / 2, _spawnZone.x / 2) : 0;
            const float y = _heightSpawn ? Random::Range(-_spawnZone.y / 2, _spawnZone.y / 2) : 0;
            copy->GetTransform().SetLocalPosition({x, y, 0});
            copy->GetTransform().SetLocalEulerAngles({0, 0, _arrowsAngle});
        }
        _arrows.emplace_back(copy->GetComponent<Arrow>());
    }
}

void ArrowsLauncher::OnTriggerEnter(Collider& other) {
    if (!hazard::PartOf(other.AttachedRigidbody() ? other.AttachedRigidbody()->GetGameObject() : other.GetGameObject()))
        return;
    // The volley fires once, even when several parts enter in the same step.
    if (_fired) return;
    _fired = true;
    if (auto* zone = GetComponent<Collider>()) zone->SetEnabled(false);
    StartRoutine(Volley());
}

Routine ArrowsLauncher::Volley() {
    for (const Ref<Arrow>& arrow : _arrows) {
        // The wait comes first: at 0.1 s the first arrow leaves 0.1 s after the trigger, the tenth
        // after about 1 s.
        co_await Wait(_arrowsDelay);
        if (arrow) arrow->Shoot();
    }
}

RT_REGISTER_COMPONENT(ArrowsLauncher)

}  // namespace rt
