/*
 * Tints a prop's sprites once, in Awake, with the chosen ground colour, provided a Ground is found
 * on it or below.
 */
#include "hazards/Prop.h"

#include <algorithm>

#include "app/App.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/Ground.h"

namespace rt {

RT_REGISTER_COMPONENT(Prop)

void Prop::Awake() {
    if (!GetGameObject().GetComponentInChildren<Ground>(true)) return;
    const auto& colors = App::GroundColors();
    // An index past the end takes the last colour; the list must hold at least one.
    const int index = std::clamp(App::UserData().GroundColor.Value(), 0, static_cast<int>(colors.size()) - 1);
    const Color c = colors[static_cast<size_t>(index)] * 1.25f;
    for (SpriteRenderer* sprite : GetGameObject().GetComponentsInChildren<SpriteRenderer>(true)) sprite->SetColor(c);
}

}  // namespace rt
