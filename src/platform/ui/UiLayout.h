#pragma once
// The layout pass: fits a canvas to the screen, then walks its tree top-down; on each active
// object the content size fitter sizes it, its RectTransform places it in its parent and its
// layout group places the children, so every child is placed in an up-to-date parent.
#include "platform/core/Math.h"

namespace rt {

class Canvas;
class GameObject;

namespace UiLayout {
void LayoutCanvas(Canvas& canvas, Vector2 screenSize);
// One subtree whose root's parent is already laid out.
void LayoutTree(GameObject& root);
}  // namespace UiLayout

}  // namespace rt
