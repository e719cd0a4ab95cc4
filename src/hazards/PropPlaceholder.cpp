/*
 * Shows and hides a marker by scaling its first child, while the marker object itself is switched
 * on and off. Awake remembers the child's authored scale, which Show grows back to; a marker
 * without children switches at once.
 */
#include "hazards/PropPlaceholder.h"

#include "gameplay/Level.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace rt {

RT_REGISTER_COMPONENT(PropPlaceholder)

void PropPlaceholder::Awake() {
    const auto& children = GetGameObject().Children();
    if (children.empty()) return;
    _child = &children.front()->GetTransform();
    _childScale = _child->LocalScale();
}

void PropPlaceholder::Show() {
    if (_child) {
        // Stops a Hide still under way, whose callback would otherwise switch the marker off after
        // this Show.
        Tweens::Kill(_child);
        _child->SetLocalScale(Vector3::Zero());
    }
    GetGameObject().SetActive(true);
    if (_child) Tweens::Scale(*_child, _childScale, 0.35f).SetEase(Ease::OutBack).SetDelay(0.15f);
}

void PropPlaceholder::Hide() {
    if (!_child) {
        GetGameObject().SetActive(false);
        return;
    }
    Tweens::Kill(_child);
    // The marker may be gone when the tween ends, so the callback tests a Ref.
    Ref<GameObject> self(&GetGameObject());
    Tweens::Scale(*_child, Vector3::Zero(), 0.35f).SetEase(Ease::Linear).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void PropPlaceholder::OnDestroy() {
    if (_child) Tweens::Kill(_child);
}

void PropPlaceholder::OnPointerClick(PointerEventData&) {
    if (_level) _level->PerformPropPlaceholderClick(*this);
}

}  // namespace rt
