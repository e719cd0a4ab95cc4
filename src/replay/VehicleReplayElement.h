#pragma once
// Records a vehicle's engine and body-motion sounds as their pitch, so a replay sounds like the run.
#include "platform/core/Object.h"
#include "ragdoll/Vehicle.h"
#include "replay/BaseReplayElement.h"

namespace rt {

class VehicleReplayElement : public BaseReplayElement {
    RT_COMPONENT(VehicleReplayElement)
public:
    void Awake() override;
    void PrepareToRecord() override;

private:
    Ref<Vehicle> _vehicle;
};

}  // namespace rt
