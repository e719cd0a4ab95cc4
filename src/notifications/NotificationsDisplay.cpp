/*
 * Runs the notification boxes as one routine: it loads the list, walks a copy of it in order and
 * passes over entries that are locked or have no text. The box's actions do the bookkeeping and
 * hand the gift back through a shared integer, which the routine reads once the box is gone. Only
 * a paid gift carries the loop on to a later entry; Cancel, or OK without a gift, ends the
 * routine.
 */
#include "notifications/NotificationsDisplay.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "app/App.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "notifications/CorvaneNotificate.h"
#include "platform/core/Log.h"
#include "platform/services/Browser.h"
#include "platform/services/WebLink.h"
#include "ui/MessageBox.h"

namespace rt {

namespace {

constexpr float LOAD_TIMEOUT = 3;

// "gameProgress" names a level of the catalog that must be bought first.
bool IsUnlocked(const CorvaneNotification& n) {
    const auto progress = n["gameProgress"];
    if (!progress || progress->empty()) return true;
    // The field is an index into the level names: "2" asks for levels[2] to be bought. Text that
    // is no whole number reads as 0, the first level, and an index outside the list keeps the
    // notification locked.
    const int index = n.Int("gameProgress", 0);
    const auto& levels = App::LevelNames();
    return index >= 0 && index < static_cast<int>(levels.size()) && UserData::GetItemBuyStatus(levels[index]);
}

std::string Field(const CorvaneNotification& n, const std::string& key) { return n[key].value_or(""); }

// Header and text fall back to English separately, so a Russian player may get a Russian header
// over an English text. Without a text the result is empty even if there is a header, and the
// caller skips the entry.
std::string Message(const CorvaneNotification& n) {
    std::string header = Field(n, "header_en"), text = Field(n, "text_en");
    if (Sl::CurrentLanguage().Id == "ru") {
        if (const std::string ru = Field(n, "header_ru"); !ru.empty()) header = ru;
        if (const std::string ru = Field(n, "text_ru"); !ru.empty()) text = ru;
    }
    if (text.empty()) return "";
    return header.empty() ? text : header + "\n\n" + text;
}

// Whole coins within range; anything else pays nothing.
int Reward(const CorvaneNotification& n) {
    // A missing or unreadable reward reads as 0 and passes the range check without a warning;
    // 1000000 is still paid, 1000001 is not.
    const int reward = n.Int("reward", 0);
    if (reward >= 0 && reward <= MAX_NOTIFICATION_REWARD) return reward;
    Log::Warning("CorvaneNotificate: the gift of " + Field(n, "reward") + " coins is out of range; nothing paid");
    return 0;
}

void Open(const std::string& url) {
    if (url.empty()) return;
    if (!IsWebLink(url)) {
        Log::Warning("CorvaneNotificate: not opening \"" + url + "\": only http and https links are opened");
        return;
    }
    Browser::OpenUrl(url);
}

}  // namespace

Routine ShowNotifications() {
    co_await NextFrame();
    CorvaneNotificate::Init("Ragtumble", std::chrono::hours(24), false);
    co_await CorvaneNotificate::Load(LOAD_TIMEOUT, nullptr);
    // A copy: paying a gift may not disturb the loop if the list is loaded again meanwhile.
    const std::vector<CorvaneNotification> list = CorvaneNotificate::Notifications();
    for (const CorvaneNotification& n : list) {
        if (!IsUnlocked(n)) continue;
        const std::string message = Message(n);
        if (message.empty()) continue;
        const std::string url = Field(n, "url");
        // Shared with the box's actions, which may outlive this routine if the menu goes first.
        const auto reward = std::make_shared<int>(0);
        MessageBox::Show(message, MessageBoxConfig()
                                      .SetCancelButton(!url.empty())
                                      .SetOkAction([n, reward, url](const std::string&) {
                                          Open(url);
                                          // The counter is spent whatever became of the link or
                                          // the gift, so a refused address or an out-of-range
                                          // reward does not bring the notification back.
                                          n.SetCompleted();
                                          *reward = Reward(n);
                                      })
                                      .SetCancelAction([n](const std::string&) { n.SetShown(); }));
        co_await Until([] { return !MessageBox::IsShowing(); });
        // Still 0 after Cancel, which never writes it, and after an OK whose gift is nothing.
        if (*reward == 0) co_return;
        MessageBox::Show(FormatText(Sl::GetValue("Reward"), {std::to_string(*reward)}));
        UserData& data = App::UserData();
        // The sum is taken in 64 bits and capped: 2147483000 coins plus 1000 would pass INT_MAX,
        // so 2147483647 is stored.
        data.Coins.SetAndSave(static_cast<int>(std::min<int64_t>(int64_t{data.Coins.Value()} + *reward, INT_MAX)));
    }
}

}  // namespace rt
