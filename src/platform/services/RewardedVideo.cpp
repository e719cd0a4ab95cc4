/*
 * Passes each request to the current provider, wrapping the game's callback so that it runs at
 * most once.
 */
#include "platform/services/RewardedVideo.h"

#include "platform/core/Log.h"
#include "platform/services/RewardedVideoCard.h"

namespace rt {
namespace {

std::unique_ptr<RewardedVideoProvider>& Provider() {
    static std::unique_ptr<RewardedVideoProvider> provider;
    // Also runs after SetProvider(nullptr), which is how null brings back the reward card.
    if (!provider) provider = std::make_unique<RewardCardProvider>();
    return provider;
}

}  // namespace

void RewardedVideo::Request(const std::string& actionName, const std::string& objectName,
                            std::function<void()> onSuccess) {
    if (IsShowing()) return;
    Log::Info("Rewarded video '" + actionName + "' for " + objectName);
    // Whatever the provider does, the game is paid once.
    auto once = std::make_shared<std::function<void()>>(std::move(onSuccess));
    // Copies of this lambda share one callback through the pointer, so calling two copies still
    // pays once.
    Provider()->Show(actionName, objectName, [once] {
        if (!*once) return;
        // Emptied before the call, so a provider that calls again from inside it finds nothing to
        // run.
        auto call = std::move(*once);
        *once = nullptr;
        call();
    });
}

bool RewardedVideo::IsShowing() { return Provider()->IsShowing(); }

void RewardedVideo::SetProvider(std::unique_ptr<RewardedVideoProvider> provider) { Provider() = std::move(provider); }

}  // namespace rt
