#pragma once
// A turret that turns towards the ragdoll and, from the run start on, shoots its arrows one by one
// at a fixed rate while the ragdoll is within range.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace rt {

class Arrow;

class BowTurrel : public Component {
    RT_COMPONENT(BowTurrel)
public:
    void Fields(FieldVisitor& v) override {
        v("_arrowTemplate", _arrowTemplate);
        v("_arrowTransform", _arrowTransform);
        v("_shoots", _shoots);
        v("_shootFrequency", _shootFrequency);
        v("_radius", _radius);
        v("_autoAim", _autoAim);
    }

    const std::vector<Ref<Arrow>>& Arrows() const { return _arrows; }
    int NextIndex() const { return _index; }
    bool InRadius() const { return _inRadius; }
    // Set before the turret starts.
    void SetArrows(GameObject* arrowTemplate, Transform* nock) {
        _arrowTemplate = arrowTemplate;
        _arrowTransform = nock;
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartDismount();
    Routine Shooting();
    void UpdateAim();

    std::vector<Ref<Arrow>> _arrows;
    int _index = 0;
    bool _inRadius = false;
    Ref<GameObject> _arrowTemplate;
    Ref<Transform> _arrowTransform;
    int _shoots = 5;
    float _shootFrequency = 2;
    float _radius = 10;
    bool _autoAim = true;
    bool _subscribed = false;
};

}  // namespace rt
