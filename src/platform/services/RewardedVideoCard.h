#pragma once
// The desktop edition's rewarded video: a card over the screen (the "RewardedVideoCard"
// template) that counts down and pays once at the end. Closing it early pays nothing. Counts on
// unscaled time, so a paused or slowed game does not stretch it.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/services/RewardedVideo.h"

namespace rt {

class RewardedVideoCard : public Component {
    RT_COMPONENT(RewardedVideoCard)
public:
    // The card on screen, or null.
    static RewardedVideoCard* Current();

    float Remaining() const { return _remaining; }
    void Close();

    void Fields(FieldVisitor& v) override;
    void Handlers(HandlerList& h) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class RewardCardProvider;
    void ShowCount();

    Ref<GameObject> _countdownText;
    float _duration = 5;
    float _remaining = 5;
    int _shown = -1;
    std::function<void()> _onWatched;
    bool _done = false;
};

// The provider behind RewardedVideo unless another is set.
class RewardCardProvider final : public RewardedVideoProvider {
public:
    void Show(const std::string& actionName, const std::string& objectName, std::function<void()> onWatched) override;
    bool IsShowing() const override { return RewardedVideoCard::Current() != nullptr; }
};

}  // namespace rt
