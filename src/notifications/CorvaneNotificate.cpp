/*
 * Loads a list of notifications for one app, either from a server or, while the last load is
 * recent enough, from the copy kept in Prefs. Init has to name the app before Load will do
 * anything. Load is a routine that waits frame by frame for the download; cached and fresh text
 * both go through Parse, which reads the objects and drops those meant for other apps or already
 * completed. The functions share one State, so there is one list, one server address and one load
 * at a time.
 */
#include "notifications/CorvaneNotificate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "persistence/nrbf/Utf8.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Prefs.h"
#include "platform/services/WebLink.h"

namespace rt {

const std::string CorvaneNotificate::LAST_LOAD_KEY = "CorvaneNotification: Last Load";
const std::string CorvaneNotificate::CACHE_KEY = "CorvaneNotification: Loaded Cache";

namespace {

using Clock = std::chrono::system_clock;

struct State {
    std::string appName;
    std::chrono::seconds frequency{0};
    bool test = false;
    bool isLoading = false;
    std::vector<CorvaneNotification> notifications;
    // True once the address is settled, by the environment or by SetServerAddress, so that the
    // environment is looked up at most once.
    bool addressRead = false;
    std::string address;
};

State& St() {
    static State state;
    return state;
}

std::string WithoutTrailingSlashes(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// A list that is not text (binary junk, a wrong file) would only make counters of noise.
bool IsGarbled(const std::string& text) {
    if (!nrbf::IsValidUtf8(text)) return true;
    // Without the cast, the bytes of non-ASCII letters could be negative where char is signed and
    // would count as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    return false;
}

// The list's objects: quoted strings between "{" and "}", keys and values in turn, no escapes;
// lists already on the server rely on these quirks, so the reading stays this loose.
std::vector<CorvaneNotification::Fields> ReadObjects(const std::string& text) {
    std::vector<CorvaneNotification::Fields> objects;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('{', pos);
        if (open == std::string::npos) break;
        // The next search starts just inside this object, not behind its end, so a "{" within a
        // value opens a further object.
        pos = open + 1;
        // The first "}" ends the object, even one inside a quoted value.
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        CorvaneNotification::Fields object;
        std::string* value = nullptr;  // the key waiting for its value
        size_t at = open;
        while (at < close) {
            const size_t first = text.find('"', at);
            if (first == std::string::npos || first >= close) break;
            const size_t second = text.find('"', first + 1);
            if (second == std::string::npos) break;
            std::string s = text.substr(first + 1, second - first - 1);
            if (value) {
                *value = std::move(s);
                value = nullptr;
            } else if (!s.empty()) {
                // A repeated key ends the whole reading: this object is kept with the key's first
                // value, and the objects after it are dropped. An empty string in a key's place is
                // passed over, while an empty value is kept.
                if (FindValue(object, s)) {
                    Log::Error("CorvaneNotificate key \"" + s + "\" occurs twice in one notification");
                    objects.push_back(std::move(object));
                    return objects;
                }
                object.emplace_back(std::move(s), "");
                // The pointer stays valid because nothing is added to the object until the value
                // has been filled in.
                value = &object.back().second;
            }
            // Steps over the closing quote and one character more, normally the colon or comma. In
            // {"id":"7"} the key closes at 4, so the search goes on at 6, where the value's quote
            // opens.
            at = second + 2;
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// An object without an appName, or with an empty one, is for every app. A leading "-" excludes:
// "-Foo" is for every app but Foo.
bool IsForApp(const CorvaneNotification::Fields& object, const std::string& appName) {
    const std::string* app = FindValue(object, std::string("appName"));
    if (!app || app->empty()) return true;
    if ((*app)[0] == '-') return app->substr(1) != appName;
    return *app == appName;
}

}  // namespace

const std::string& CorvaneNotificate::ServerAddress() {
    State& s = St();
    if (!s.addressRead) {
        s.addressRead = true;
        if (const char* env = std::getenv("RAGTUMBLE_NOTIFICATIONS_URL"); env && *env) SetServerAddress(env);
    }
    return s.address;
}

bool CorvaneNotificate::SetServerAddress(const std::string& address) {
    State& s = St();
    // Set before the address is looked at, so that even an empty one, which switches fetching off,
    // is not replaced from the environment later.
    s.addressRead = true;
    if (address.empty()) {
        s.address.clear();
        return true;
    }
    // A refused address leaves the earlier one in force.
    if (!IsWebLink(address)) {
        Log::Warning("CorvaneNotificate: the notification server must be an http or https address, not \"" + address + "\"");
        return false;
    }
    s.address = WithoutTrailingSlashes(address);
    return true;
}

// Stays empty without a server, which Load takes as nothing to fetch.
std::string CorvaneNotificate::PUBLIC_LINK() {
    return ServerAddress().empty() ? "" : ServerAddress() + PUBLIC_PATH;
}

std::string CorvaneNotificate::TEST_LINK() {
    return ServerAddress().empty() ? "" : ServerAddress() + TEST_PATH;
}

void CorvaneNotificate::Init(const std::string& appName, std::chrono::seconds frequency, bool test) {
    State& s = St();
    s.appName = appName;
    s.frequency = frequency;
    s.test = test;
    s.notifications.clear();
}

bool CorvaneNotificate::IsLoading() { return St().isLoading; }
std::vector<CorvaneNotification>& CorvaneNotificate::Notifications() { return St().notifications; }

// The action is called after a cache hit, without a server, and after a finished download, even a
// failed one. It is not called when no app is set, when another load is running or when the
// timeout passes.
Routine CorvaneNotificate::Load(float timeout, LoadedAction onLoadedAction) {
    State& s = St();
    if (s.appName.empty()) {
        Log::Warning("CorvaneNotificate is not inited!");
        co_return;
    }
    if (s.isLoading) {
        Log::Warning("CorvaneNotificate is already loading!");
        co_return;
    }
    // Comes after the check above, so a refused second call does not clear the flag of the load
    // that is running.
    s.isLoading = true;
    // Also when the routine is stopped with its owner.
    struct Release {
        ~Release() { St().isLoading = false; }
    } release;

    // No stored time, or an unreadable one, gives no value and leads to a download. With a
    // frequency of 3600 s, a load 600 s ago is answered from the cache.
    const auto last = ReadTime(Prefs::GetString(LAST_LOAD_KEY, ""));
    const auto now = Clock::now();
    // A time ahead of the clock (the clock was set back) counts as never loaded.
    if (last && *last <= now && now - *last < s.frequency) {
        s.notifications = Parse(Prefs::GetString(CACHE_KEY, ""));
        if (onLoadedAction) onLoadedAction(s.notifications);
        co_return;
    }

    const std::string link = s.test ? TEST_LINK() : PUBLIC_LINK();
    if (link.empty()) {
        Log::Info("CorvaneNotificate: no notification server is set; nothing is fetched");
        if (onLoadedAction) onLoadedAction(s.notifications);
        co_return;
    }
    HttpClient request;
    // The transfer's own limit comes later, so that a slow server always ends in the give-up below.
    request.Start(link, 2 * timeout + 1, MAX_LIST_BYTES);
    const float started = Time::RealTime();
    for (;;) {
        co_await EndOfFrame();
        request.Poll();
        // Tested before IsDone, so an answer that arrives together with the deadline is too late.
        // Nothing is stored on this way out, so the next Load may try again at once.
        if (Time::RealTime() - started >= timeout) {
            Log::Warning("CorvaneNotificate: no answer from " + link + " within " + std::to_string(timeout) + " s");
            co_return;
        }
        if (request.IsDone()) break;
    }
    // A failed download is stored as an empty list: its error page or partial body is no list,
    // and junk is not kept.
    std::string text = request.IsOk() ? request.Body() : "";
    if (IsGarbled(text)) {
        Log::Warning("CorvaneNotificate: the list from " + link + " is not text; no notifications");
        text.clear();
    }
    s.notifications = Parse(text);
    // The raw text is kept, not the parsed list, so the app and completion checks are made afresh
    // whenever the cache is read.
    Prefs::SetString(CACHE_KEY, text);
    // Written after a failed download too, so the next attempt then waits for the full frequency.
    Prefs::SetString(LAST_LOAD_KEY, TimeText(Clock::now()));
    Prefs::Save();
    if (onLoadedAction) onLoadedAction(s.notifications);
}

std::vector<CorvaneNotification> CorvaneNotificate::Parse(const std::string& text) {
    std::vector<CorvaneNotification> out;
    // Load checks only what it downloads; cached text comes here straight from Prefs.
    if (IsGarbled(text)) {
        Log::Warning("CorvaneNotificate: the notification list is not text; no notifications");
        return out;
    }
    for (auto& object : ReadObjects(text)) {
        // Has to come first, as the next line moves the fields out of the object.
        if (!IsForApp(object, St().appName)) continue;
        CorvaneNotification n(std::move(object));
        if (!n.IsCompleted()) out.push_back(std::move(n));
    }
    return out;
}

// Local time in whole seconds, in the form ReadTime expects.
std::string CorvaneNotificate::TimeText(Clock::time_point t) {
    const std::time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<Clock::time_point> CorvaneNotificate::ReadTime(const std::string& text) {
    std::tm local{};
    int used = 0;
    // %n stores how many characters were read and is not counted among the 6 fields; comparing it
    // with the size refuses text that goes on after the seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &used) != 6 ||
        used != static_cast<int>(text.size()))
        return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour < 0 ||
        local.tm_hour > 23 || local.tm_min < 0 || local.tm_min > 59 || local.tm_sec < 0 || local.tm_sec > 60 ||
        local.tm_year < 1970 || local.tm_year > 2200)  // the clock's nanoseconds end in 2262
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so month 3 of 2000 becomes 100 and 2. The
    // -1 below lets mktime work out whether daylight saving applies.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return Clock::from_time_t(seconds);
}

}  // namespace rt
