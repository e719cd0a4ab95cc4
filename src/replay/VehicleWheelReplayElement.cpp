/*
 * Adds a curve of the wheel's angular speed to the transform curves of its base class.
 */
#include "replay/VehicleWheelReplayElement.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(VehicleWheelReplayElement)

void VehicleWheelReplayElement::Awake() {
    ReplayElement2D::Awake();
    _vehicleWheel = GetComponent<VehicleWheel>();
}

void VehicleWheelReplayElement::PrepareToRecord() {
    // The base call comes first because the shared preparation clears the curve list, and a spin
    // curve added earlier would be lost. It also runs the virtual Awake on an object that has not
    // woken, which sets _vehicleWheel for the test below.
    ReplayElement2D::PrepareToRecord();
    if (!_vehicleWheel) return;
    AddCurve(std::make_shared<RecordingCurve>(ReplayManager::GetObjectPath(GetGameObject()),
                                              GameComponentKind(VehicleWheel::kTypeName), "_angularSpeed",
                                              [w = _vehicleWheel](float& value) {
                                                  // The sampler works on its own copy of the
                                                  // reference.
                                                  const VehicleWheel* p = w.Get();
                                                  if (!p) return false;
                                                  value = p->AngularSpeed();
                                                  return true;
                                              }));
}

}  // namespace rt
