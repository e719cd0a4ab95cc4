/*
 * Records up to two sounds of a vehicle as curves, both filed under the vehicle's object path and
 * component kind and told apart by property name.
 */
#include "replay/VehicleReplayElement.h"

#include "audio/EngineAudio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(VehicleReplayElement)

void VehicleReplayElement::Awake() { _vehicle = GetComponent<Vehicle>(); }

void VehicleReplayElement::PrepareToRecord() {
    _curves.clear();
    // The object may not have woken yet. Awake only looks the vehicle up, so running it again
    // later does no harm.
    if (!HasAwoken()) Awake();
    Vehicle* vehicle = _vehicle.Get();
    if (!vehicle) return;
    const std::string path = ReplayManager::GetObjectPath(GetGameObject());
    auto add = [&](const char* property, EngineAudio* sound) {
        // A vehicle that lacks one of the sounds gets no curve for it.
        if (!sound) return;
        AddCurve(std::make_shared<RecordingCurve>(path, GameComponentKind(Vehicle::kTypeName), property,
                                                  [s = Ref<EngineAudio>(sound)](float& value) {
                                                      // The reference is checked at each sample; once the
                                                      // sound is gone the sampler returns false and leaves
                                                      // value untouched.
                                                      const EngineAudio* p = s.Get();
                                                      if (!p) return false;
                                                      value = p->Value();
                                                      return true;
                                                  }));
    };
    add("_engineAudioValue", vehicle->EngineAudio());
    add("_moveBodyAudioValue", vehicle->MoveBodyAudio());
}

}  // namespace rt
