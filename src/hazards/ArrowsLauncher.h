#pragma once
// A trigger zone holding a volley of arrows: the first body part to enter it sets the volley off,
// one arrow after another.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Arrow;
class Collider;

class ArrowsLauncher : public Component {
    RT_COMPONENT(ArrowsLauncher)
public:
    void Fields(FieldVisitor& v) override {
        v("_arrowTemplate", _arrowTemplate);
        v("_arrowsCount", _arrowsCount);
        v("_arrowsAngle", _arrowsAngle);
        v("_spawnZone", _spawnZone);
        v("_widthSpawn", _widthSpawn);
        v("_heightSpawn", _heightSpawn);
        v("_arrowsDelay", _arrowsDelay);
    }

    const std::vector<Ref<Arrow>>& Arrows() const { return _arrows; }
    // Set before the launcher starts.
    void SetArrowTemplate(GameObject* arrowTemplate) { _arrowTemplate = arrowTemplate; }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Volley();

    std::vector<Ref<Arrow>> _arrows;
    Ref<GameObject> _arrowTemplate;
    int _arrowsCount = 10;
    float _arrowsAngle = 0;
    Vector2 _spawnZone{10, 10};
    bool _widthSpawn = true;
    bool _heightSpawn = true;
    float _arrowsDelay = 0.1f;
    bool _fired = false;
};

}  // namespace rt
