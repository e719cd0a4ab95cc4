#pragma once
// Records a side-on object: local position, the z and w of its rotation (it turns only about z),
// the x and y of its scale, and its sprite's colour.
#include "replay/TransformReplayElement.h"

namespace rt {

class ReplayElement2D : public TransformReplayElement {
    RT_COMPONENT(ReplayElement2D)
protected:
    const char* RotationAxes() const override { return "zw"; }
    const char* ScaleAxes() const override { return "xy"; }
};

}  // namespace rt
