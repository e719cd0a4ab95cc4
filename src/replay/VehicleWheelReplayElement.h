#pragma once
// Records a wheel as a side-on object and its spin, which drives its blur in a replay.
#include "platform/core/Object.h"
#include "ragdoll/VehicleWheel.h"
#include "replay/ReplayElement2D.h"

namespace rt {

class VehicleWheelReplayElement : public ReplayElement2D {
    RT_COMPONENT(VehicleWheelReplayElement)
public:
    void Awake() override;
    void PrepareToRecord() override;

private:
    Ref<VehicleWheel> _vehicleWheel;
};

}  // namespace rt
