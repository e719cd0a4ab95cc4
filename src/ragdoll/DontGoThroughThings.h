#pragma once
// Keeps a fast body from passing through thin colliders between two physics steps: when it moved
// further than its smallest half-extent, a ray from the last position puts it back in front of
// whatever it crossed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Rigidbody;

class DontGoThroughThings : public Component {
    RT_COMPONENT(DontGoThroughThings)
public:
    void Fields(FieldVisitor& v) override {
        v("layerMask", layerMask);
        v("skinWidth", skinWidth);
    }
    void Awake() override;
    void FixedUpdate() override;

    int layerMask = -1;
    float skinWidth = 0.1f;

private:
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    Vector3 previousPosition;
    Rigidbody* myBody = nullptr;
    bool _wasKinematic = false;
};

}  // namespace rt
