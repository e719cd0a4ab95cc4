#include "audio/HitAudio.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "ragdoll/DollPart.h"

namespace rt {

RT_REGISTER_COMPONENT(HitAudio)

void HitAudio::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->GetComponent<DollPart>()) return;
    const float v = collision.relativeVelocity.Magnitude();
    if (v < _minForceToSound) return;
    // Not capped: a very hard hit plays louder than the clip's own level.
    Play(v / _maxForceToSound);
}

}  // namespace rt
