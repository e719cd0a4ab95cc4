/*
 * Switches the tile's _content object on or off by where the tile's rectangle lies across the
 * screen. The tile itself stays active, so Update keeps running and can bring the content back.
 */
#include "ui/LevelScrollElement.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelScrollElement)

void LevelScrollElement::Fields(FieldVisitor& v) {
    ScrollElement::Fields(v);
    v("_content", _content);
}

bool LevelScrollElement::IsContentShown() const { return _content && _content->ActiveSelf(); }

void LevelScrollElement::Update() {
    if (!_content || !Rect()) return;
    const rt::Rect r = Rect()->ScreenRect();
    const float x = r.center().x;
    const float w = r.width;
    const float screen = UiSystem::Get().ScreenSize().x;
    // A margin of 0.6 tile keeps half-visible tiles drawn.
    const bool inView = x > -0.6f * w && x <= screen + 0.6f * w;
    // With a tile 100 wide on a screen 800 wide, the content shows while the centre is above -60
    // and up to 860.
    if (inView != _content->ActiveSelf()) _content->SetActive(inView);
}

}  // namespace rt
