/*
 * Runs the countdown card and the provider that creates it. Show() instantiates the template and
 * hands the card its callback; Awake() registers it as the current card, and Update() counts down,
 * closes it and then pays.
 */
#include "platform/services/RewardedVideoCard.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace rt {

RT_REGISTER_COMPONENT(RewardedVideoCard)

namespace {
RewardedVideoCard* g_current = nullptr;
}  // namespace

RewardedVideoCard* RewardedVideoCard::Current() { return g_current; }

void RewardedVideoCard::Fields(FieldVisitor& v) {
    v("_countdownText", _countdownText);
    v("_duration", _duration);
}

void RewardedVideoCard::Handlers(HandlerList& h) { h.Add("Close", this, &RewardedVideoCard::Close); }

void RewardedVideoCard::Awake() {
    g_current = this;
    _remaining = _duration;
    ShowCount();
}

void RewardedVideoCard::OnDestroy() {
    // A card destroyed late must not unregister a newer one.
    if (g_current == this) g_current = nullptr;
}

void RewardedVideoCard::ShowCount() {
    // Rounded up: 4.2 seconds left shows 5, and the last second shows 1. The text is sent only
    // when this number changes.
    const int whole = static_cast<int>(std::ceil(_remaining));
    if (whole == _shown || !_countdownText) return;
    _shown = whole;
    _countdownText->SendMessage("SetText", std::to_string(whole));
}

void RewardedVideoCard::Update() {
    if (_done) return;
    _remaining -= Time::UnscaledDeltaTime();
    if (_remaining > 0) {
        ShowCount();
        return;
    }
    _remaining = 0;
    _done = true;
    // Taken out first because Close() drops the callback. Paying comes last, when the card is no
    // longer current, so the callback can request another video.
    auto paid = std::move(_onWatched);
    _onWatched = nullptr;
    Close();
    if (paid) paid();
}

void RewardedVideoCard::Close() {
    // Closing before the end forgets the payment.
    _onWatched = nullptr;
    _done = true;
    if (g_current == this) g_current = nullptr;
    Destroy(&GetGameObject());
}

void RewardCardProvider::Show(const std::string&, const std::string&, std::function<void()> onWatched) {
    GameObject* tmpl = Resources::Load("RewardedVideoCard");
    if (!tmpl) {
        Log::Error("The reward card template \"RewardedVideoCard\" is missing; no video can be shown");
        return;
    }
    GameObject* card = Instantiate(*tmpl);
    auto* c = card ? card->GetComponent<RewardedVideoCard>() : nullptr;
    if (!c) {
        Log::Error("The reward card template has no RewardedVideoCard");
        if (card) Destroy(card);
        return;
    }
    // On the error paths above, onWatched is dropped uncalled and the game is not paid.
    c->_onWatched = std::move(onWatched);
}

}  // namespace rt
