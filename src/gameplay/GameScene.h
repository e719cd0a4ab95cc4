#pragma once
// Small helpers the play-scene controller's files share: scene elements that may be absent.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace rt::gamescene {

// The buy-status name of the manual driving mode.
inline constexpr const char* kManualModeItem = "Manual Mode";

inline void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetActive(const Ref<T>& c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
template <class T>
bool IsShown(const Ref<T>& c) {
    return c && c->GetGameObject().ActiveInHierarchy();
}
template <class T>
GameObject* Go(const Ref<T>& c) {
    return c ? &c->GetGameObject() : nullptr;
}
inline Vector2 ScreenPoint(const GameObject* go) {
    if (!go) return {};
    const Vector3 p = go->GetTransform().Position();
    return {p.x, p.y};
}

}  // namespace rt::gamescene
