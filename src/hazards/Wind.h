#pragma once
// A fan zone: blows every body inside with a force that fades with distance from the fan, and
// hurts body parts entering it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Collider;

class Wind : public Component {
    RT_COMPONENT(Wind)
public:
    void Fields(FieldVisitor& v) override {
        v("_collider", _collider);
        v("_force", _force);
        v("_damage", _damage);
        v("_random", _random);
    }

    // The full push in world space, before fading and the random part.
    Vector3 Push() const;
    // 1 at the fan, falling to 0 at the zone's height.
    float FadeAt(Vector3 position) const;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    Ref<Collider> _collider;
    Vector2 _force{0, 10};
    int _damage = 50;
    float _random = 0.1f;
};

}  // namespace rt
