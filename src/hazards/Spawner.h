#pragma once
// Drops loose bodies (rocks, crates, meteors) from a zone during a run, one by one at random
// intervals. The template of every drop is chosen up front and handed back, so a replay can make
// the same objects again under the same names.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Spawner : public Component {
    RT_COMPONENT(Spawner)
public:
    void Fields(FieldVisitor& v) override {
        v("_zone", _zone);
        v("_templates", _templates);
        v("_minStartSpeed", _minStartSpeed);
        v("_maxStartSpeed", _maxStartSpeed);
        v("_amount", _amount);
        v("_minDelay", _minDelay);
        v("_maxDelay", _maxDelay);
    }

    // Chooses every drop's template and starts dropping; the template indices in drop order.
    std::vector<int> Spawn();
    // The drops of a recorded run, made at once and left to the replay's curves.
    void SpawnForReplay(const std::vector<int>& ids);
    int Amount() const { return _amount; }
    void SetTemplates(std::vector<Ref<GameObject>> templates) { _templates = std::move(templates); }

private:
    Routine Drop();
    GameObject* Make(int i, int templateIndex, Vector3 position);

    std::vector<int> _ids;
    Vector2 _zone{1, 1};
    std::vector<Ref<GameObject>> _templates;
    float _minStartSpeed = 0;
    float _maxStartSpeed = 10;
    int _amount = 10;
    float _minDelay = 0;
    float _maxDelay = 1;
};

}  // namespace rt
