#pragma once
// The sizes layouts read from an object: a LayoutElement's values win, else the largest of what
// its layout group and graphics prefer (texts their text, images their sprite), else 0.
namespace rt {

class GameObject;

namespace LayoutUtility {
float MinSize(const GameObject& go, int axis);
float PreferredSize(const GameObject& go, int axis);
float FlexibleSize(const GameObject& go, int axis);
}  // namespace LayoutUtility

}  // namespace rt
