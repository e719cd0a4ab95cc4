/*
 * Fits a canvas to the screen and registers it with the UI system while it is enabled. FitToScreen
 * takes the factor from an enabled CanvasScaler, then sets size and scale so that their product is
 * the screen size in pixels. Both root queries walk the parents and skip disabled canvases, so a
 * canvas under a disabled one can still be a root.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rt {

RT_REGISTER_COMPONENT(Canvas)

bool Canvas::IsRootCanvas() const {
    for (const GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

RectTransform& Canvas::Rect() { return RectTransform::Of(GetGameObject()); }

void Canvas::FitToScreen(Vector2 screenSize) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    // The factor divides the screen size below, so zero or less falls back to 1.
    if (_scaleFactor <= 0) _scaleFactor = 1;
    RectTransform& rt = Rect();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    // A 3040 x 1440 screen at factor 2 gives 1520 x 720 units, which the local scale of 2 turns
    // back into 3040 x 1440 pixels.
    rt.SetSizeDelta(screenSize / _scaleFactor);
    Transform& t = GetTransform();
    t.SetLocalRotation(Quaternion::Identity());
    t.SetLocalScale({_scaleFactor, _scaleFactor, 1});
    const Vector2 centre = screenSize * 0.5f;
    if (GetGameObject().Parent()) {
        // With a parent, the world position is set directly and its z is kept.
        t.SetPosition({centre.x, centre.y, t.Position().z});
    } else {
        // Without a parent rectangle the anchored position is the world position.
        rt.SetAnchoredPosition(centre);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (Engine::Exists()) UiSystem::Get().UpdateLayout();
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }

void Canvas::OnDisable() {
    // The engine may already be gone when a canvas is disabled, and then there is no list to
    // leave.
    if (Engine::Exists()) UiSystem::Get().RemoveCanvas(*this);
}

void Canvas::Fields(FieldVisitor& v) {
    v("sortingOrder", _sortingOrder);
    v("renderMode", _renderMode);
}

}  // namespace rt
