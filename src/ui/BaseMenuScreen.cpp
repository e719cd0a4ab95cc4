/*
 * Shows and hides a screen by tweening the alpha of one canvas group, with the object active from
 * the start of a show to the end of a hide.
 */
#include "ui/BaseMenuScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace rt {

RT_REGISTER_COMPONENT(BaseMenuScreen)

void BaseMenuScreen::Fields(FieldVisitor& v) { v("_showBack", _showBack); }

CanvasGroup& BaseMenuScreen::Group() {
    // Found or added on first use, then kept for later calls.
    if (!_group) {
        _group = GetComponent<CanvasGroup>();
        if (!_group) _group = &GetGameObject().AddComponent<CanvasGroup>();
    }
    return *_group;
}

void BaseMenuScreen::Show(float time) {
    CanvasGroup& group = Group();
    // A hide still under way would switch the object off when it ends, even after this call, so it
    // is stopped first.
    Tweens::Kill(&group);
    GetGameObject().SetActive(true);
    group.SetAlpha(0);
    CanvasGroup* g = &group;
    UiTweens::Fade(group, 1, time)
        .SetEase(Ease::OutCubic)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([g] { g->SetInteractable(true); });
}

void BaseMenuScreen::Hide(float time) {
    CanvasGroup& group = Group();
    Tweens::Kill(&group);
    group.SetAlpha(1);
    // The screen keeps taking taps until it is switched off.
    GameObject* go = &GetGameObject();
    UiTweens::Fade(group, 0, time)
        .SetEase(Ease::OutCubic)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([go] { go->SetActive(false); });
}

}  // namespace rt
