#pragma once
// Records an object's local position, rotation and scale and its sprite's colour.
#include "replay/TransformReplayElement.h"

namespace rt {

class ReplayElement : public TransformReplayElement {
    RT_COMPONENT(ReplayElement)
protected:
    const char* RotationAxes() const override { return "xyzw"; }
    const char* ScaleAxes() const override { return "xyz"; }
};

}  // namespace rt
