#pragma once
// A kinematic block sliding back and forth along its own plane axes; it counts as ground.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "ragdoll/Ground.h"

namespace rt {

class Rigidbody;

class Piston : public Ground {
    RT_COMPONENT(Piston)
public:
    void Fields(FieldVisitor& v) override {
        Ground::Fields(v);
        v("_time", _time);
        v("_randomDelay", _randomDelay);
        v("_movement", _movement);
        v("_splitMovement", _splitMovement);
        v("_parent", _parent);
    }

    // The current offset from the start, in the piston's own axes.
    Vector3 Position() const { return _position; }

    void Start() override;
    void OnDestroy() override;

private:
    void MoveBody();

    Rigidbody* _body = nullptr;
    Vector3 _startPosition;
    float _time = 0.4f;
    float _randomDelay = 0.5f;
    Vector3 _movement{0, 5, 0};
    bool _splitMovement = false;
    Ref<Transform> _parent;
    Vector3 _position;
};

}  // namespace rt
