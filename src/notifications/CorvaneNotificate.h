#pragma once
// The remote notification list: a plain text file on the notification server, downloaded at most
// once per frequency (a day in the game), cached in the preference store, parsed into the
// notifications meant for this app that are not used up. The server's address is a setting of the
// build or the command line; without one nothing is fetched.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "notifications/CorvaneNotification.h"
#include "platform/core/Routine.h"

namespace rt {

class CorvaneNotificate {
public:
    using LoadedAction = std::function<void(const std::vector<CorvaneNotification>&)>;

    static constexpr const char* PUBLIC_PATH = "/Corvane%20Notifications/Notifications.txt";
    static constexpr const char* TEST_PATH = "/Corvane%20Notifications/Notifications%20test.txt";
    // Larger lists are dropped unread.
    static constexpr size_t MAX_LIST_BYTES = 1024 * 1024;

    // The server's base address ("https://host:port/folder"); empty: none. First use reads
    // $RAGTUMBLE_NOTIFICATIONS_URL; SetServerAddress (from --notifications-url) replaces it.
    static const std::string& ServerAddress();
    // False (logged, address unchanged) for anything but an http or https address.
    static bool SetServerAddress(const std::string& address);
    // The list's address: server + PUBLIC_PATH, or TEST_PATH when inited for tests; empty
    // without a server.
    static std::string PUBLIC_LINK();
    static std::string TEST_LINK();

    // Sets the settings and empties Notifications.
    static void Init(const std::string& appName, std::chrono::seconds frequency, bool test);
    // Fills Notifications from the cache or a download; a routine for the caller to run and await.
    // The download never holds up a frame; after timeout seconds of real time it is given up and
    // nothing is stored, so the next launch tries again.
    static Routine Load(float timeout, LoadedAction onLoadedAction);
    // The usable notifications of a list text, in file order.
    static std::vector<CorvaneNotification> Parse(const std::string& text);

    static bool IsLoading();
    static std::vector<CorvaneNotification>& Notifications();

    // Preference keys of the download time and the cached list text.
    static const std::string LAST_LOAD_KEY;
    static const std::string CACHE_KEY;
    // The stored form of a local time ("2026-12-24 10:30:00"), and back; none for an unreadable one.
    static std::string TimeText(std::chrono::system_clock::time_point t);
    static std::optional<std::chrono::system_clock::time_point> ReadTime(const std::string& text);
};

}  // namespace rt
