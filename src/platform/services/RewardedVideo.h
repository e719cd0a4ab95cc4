#pragma once
// The rewarded-video layer: the game asks for a video under an action name and is called back
// once when it was watched to the end; nothing is called when it was not. Who shows the video is
// a provider; the default one plays an in-game reward card (RewardedVideoCard).
#include <functional>
#include <memory>
#include <string>

namespace rt {

class RewardedVideoProvider {
public:
    virtual ~RewardedVideoProvider() = default;
    // Shows a video; calls onWatched at most once, and only when it was watched.
    virtual void Show(const std::string& actionName, const std::string& objectName, std::function<void()> onWatched) = 0;
    virtual bool IsShowing() const = 0;
};

class RewardedVideo {
public:
    // Dropped while a video is showing.
    static void Request(const std::string& actionName, const std::string& objectName, std::function<void()> onSuccess);
    static bool IsShowing();
    // Null goes back to the reward card.
    static void SetProvider(std::unique_ptr<RewardedVideoProvider> provider);
};

}  // namespace rt
