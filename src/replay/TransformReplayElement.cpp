/*
 * Hands the object's transform and optional sprite to AddTransformCurves, with the axes supplied
 * by the subclass.
 */
#include "replay/TransformReplayElement.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/ReplayManager.h"

namespace rt {

void TransformReplayElement::Awake() {
    _transform = &GetTransform();
    _sprite = GetComponent<SpriteRenderer>();
}

void TransformReplayElement::PrepareToRecord() {
    // Cleared first, so that preparing again does not double the curves.
    _curves.clear();
    // Elements on inactive objects are prepared too, before they ever woke up.
    if (!HasAwoken()) Awake();
    if (!_transform) return;
    // Rotation or scale that is switched off is passed as a null axis string.
    AddTransformCurves(ReplayManager::GetObjectPath(GetGameObject()), *_transform, _sprite.Get(),
                       {_recordPosition, _recordRotation ? RotationAxes() : nullptr,
                        _recordScale ? ScaleAxes() : nullptr, _recordSpriteColor});
}

}  // namespace rt
