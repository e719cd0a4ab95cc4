#pragma once
// A tappable marker on a level where the player may place a prop before the run. Its level owns
// it; a tap is passed to the level, which tells the play scene.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class Level;

class PropPlaceholder : public Component, public IPointerHandler {
    RT_COMPONENT(PropPlaceholder)
public:
    void Init(rt::Level* level, int index) {
        _level = level;
        _index = index;
    }
    rt::Level* Level() const { return _level; }
    int Index() const { return _index; }
    void Show();
    void Hide();

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData&) override;

private:
    Transform* _child = nullptr;
    Vector3 _childScale{1, 1, 1};
    rt::Level* _level = nullptr;
    int _index = 0;
};

}  // namespace rt
