#include "platform/ui/InputBridge.h"

namespace rt::InputBridge {

void Touch() {}
std::vector<PointerSample> ReadPointers() { return {}; }
void FeedSelected(GameObject&) {}
void SetTextInput(bool, const RectTransform*) {}

}  // namespace rt::InputBridge
