/*
 * Runs the layout as one recursive walk in which an object is finished before its children are
 * visited, since they are placed relative to it.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace rt::UiLayout {
namespace {

void Place(GameObject& go, bool isCanvasRoot) {
    // An inactive or dying object ends the walk for its whole subtree.
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return;
    // A canvas root already has its rectangle from FitToScreen, so only its layout group runs
    // here.
    if (!isCanvasRoot) {
        if (ContentSizeFitter* f = go.GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->Fit();
        if (RectTransform* rt = go.GetComponent<RectTransform>()) rt->Apply();
    }
    if (LayoutGroup* g = go.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Arrange();
    for (const auto& child : go.Children()) Place(*child, false);
}

}  // namespace

void LayoutCanvas(Canvas& canvas, Vector2 screenSize) {
    canvas.FitToScreen(screenSize);
    Place(canvas.GetGameObject(), true);
}

void LayoutTree(GameObject& root) { Place(root, false); }

}  // namespace rt::UiLayout
