#pragma once
// Internal: where the UI meets the input module (pointer samples, typed text and editing keys,
// the platform's text input and IME).
#include <vector>

#include "platform/ui/PointerRouter.h"

namespace rt {

class GameObject;
class RectTransform;

namespace InputBridge {
// Makes the input module's system, so it runs before the UI in every frame.
void Touch();
// This frame's mouse and touches.
std::vector<PointerSample> ReadPointers();
// This frame's typed text, composition and editing keys, to the selected object's input field.
void FeedSelected(GameObject& selected);
void SetTextInput(bool on, const RectTransform* where);
}  // namespace InputBridge

}  // namespace rt
