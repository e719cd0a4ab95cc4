#pragma once
// The common ground of ReplayElement and ReplayElement2D: the transform and sprite they sample and
// the four flags set on the object. The kinds differ only in which axes they keep.
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/BaseReplayElement.h"

namespace rt {

class TransformReplayElement : public BaseReplayElement {
public:
    void Fields(FieldVisitor& v) override {
        v("_recordPosition", _recordPosition);
        v("_recordRotation", _recordRotation);
        v("_recordScale", _recordScale);
        v("_recordSpriteColor", _recordSpriteColor);
    }
    void Awake() override;
    void PrepareToRecord() override;

protected:
    virtual const char* RotationAxes() const = 0;
    virtual const char* ScaleAxes() const = 0;

    Ref<Transform> _transform;
    Ref<SpriteRenderer> _sprite;  // may be absent
    bool _recordPosition = true;
    bool _recordRotation = true;
    bool _recordScale = true;
    bool _recordSpriteColor = true;
};

}  // namespace rt
