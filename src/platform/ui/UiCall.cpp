#include "platform/ui/UiCall.h"

#include "platform/core/Log.h"

namespace rt {

void UiCall::Invoke() const {
    GameObject* go = target.Get();
    if (!go || handler.empty()) return;
    const bool found = argument.empty() ? go->SendMessage(handler) : go->SendMessage(handler, argument);
    if (!found) Log::Warning("UI call: '" + go->Name() + "' has no handler '" + handler + "'");
}

void InvokeAll(const std::vector<UiCall>& calls) {
    // A call may change the list's owner; walk a copy.
    const std::vector<UiCall> copy = calls;
    for (const UiCall& c : copy) c.Invoke();
}

}  // namespace rt
