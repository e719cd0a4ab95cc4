#pragma once
// Moves the body's centre of mass to a marker (a low centre keeps a vehicle on its wheels).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class CenterOfMassSetter : public Component {
    RT_COMPONENT(CenterOfMassSetter)
public:
    void Fields(FieldVisitor& v) override { v("_center", _center); }
    void Awake() override;

private:
    Ref<Transform> _center;
};

}  // namespace rt
