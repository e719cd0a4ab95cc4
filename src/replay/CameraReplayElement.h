#pragma once
// Records a camera's zoom: its orthographic size, or its field of view when it is a perspective
// camera at the time the recording starts.
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "replay/BaseReplayElement.h"

namespace rt {

class CameraReplayElement : public BaseReplayElement {
    RT_COMPONENT(CameraReplayElement)
public:
    void Awake() override;
    void PrepareToRecord() override;

private:
    Ref<Camera> _camera;
};

}  // namespace rt
