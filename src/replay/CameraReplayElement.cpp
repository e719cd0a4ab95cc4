/*
 * Records a camera's zoom as a single curve. Whether that curve holds the orthographic size or the
 * field of view is settled once, when it is prepared, and captured by the getter, so every key
 * measures the same quantity.
 */
#include "replay/CameraReplayElement.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(CameraReplayElement)

void CameraReplayElement::Awake() { _camera = GetComponent<Camera>(); }

void CameraReplayElement::PrepareToRecord() {
    _curves.clear();
    // Inactive objects are prepared too, and their Awake may not have run to find the camera.
    if (!HasAwoken()) Awake();
    Camera* camera = _camera.Get();
    if (!camera) return;
    const bool orthographic = camera->Orthographic();
    AddCurve(std::make_shared<RecordingCurve>(
        ReplayManager::GetObjectPath(GetGameObject()), EngineComponentKind(Camera::kTypeName),
        orthographic ? "orthographic size" : "field of view", [c = _camera, orthographic](float& value) {
            const Camera* p = c.Get();
            if (!p) return false;
            value = orthographic ? p->OrthographicSize() : p->FieldOfView();
            return true;
        }));
}

}  // namespace rt
