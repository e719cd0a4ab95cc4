/*
 * Tests the notification list from text to storage: parsing and filtering it, counting how often a
 * named notification may still be shown, and downloading it at most once a day. Counters, the
 * cached list and the time of the last load live in Prefs, which is what carries them from one
 * simulated launch to the next. The loading tests run the real load routine frame by frame against
 * a local server whose answers they choose, including late, broken and oversized ones.
 */
#include <gtest/gtest.h>

#include "notifications/LocalHttpServer.h"
#include "notifications/NotificationsFixture.h"
#include "platform/core/Log.h"

namespace rt::test {
namespace {

// Each notification as "key=value,key=value", in order.
std::vector<std::string> Dump(const std::vector<CorvaneNotification>& list) {
    std::vector<std::string> out;
    for (const CorvaneNotification& n : list) {
        std::string s;
        // Pairs are joined in the order Data() gives them, so the comparisons also check that
        // order; the comma is left out before the first pair.
        for (const auto& [k, v] : n.Data()) s += (s.empty() ? "" : ",") + k + "=" + v;
        out.push_back(s);
    }
    return out;
}

using Parsing = NotificationsStore;

// A missing or empty appName addresses every app, a plain name only that app, and a name after a
// minus sign every app but that one. Broken input never fails the call: the objects completed
// before the break are kept.
TEST_F(Parsing, ReadsQuotedKeysAndValuesAndKeepsWhatIsMeantForThisApp) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"no object at all", R"("name": "a", "text_en": "hello")", {}},
        {"an empty text", "", {}},
        {"two objects, anything outside quotes ignored",
         "{ \"text_en\" : \"Hi, there\" ,\n \"url\":\"https://x.example/a?b=1\" }\n{\"text_en\":\"Second\"}",
         {"text_en=Hi, there,url=https://x.example/a?b=1", "text_en=Second"}},
        {"appName of every kind",
         R"({"appName":"Ragtumble","text_en":"mine"} {"appName":"","text_en":"all"} {"appName":"Other","text_en":"theirs"}
            {"appName":"-Ragtumble","text_en":"all but mine"} {"appName":"-Other","text_en":"all but theirs"})",
         {"appName=Ragtumble,text_en=mine", "appName=,text_en=all", "appName=-Other,text_en=all but theirs"}},
        {"an empty string where a key belongs is skipped", R"({"":"text_en","x"})", {"text_en=x"}},
        {"a key twice stops the reading; what was read is kept",
         R"({"text_en":"one"} {"text_en":"two","text_en":"again"} {"text_en":"three"})",
         {"text_en=one", "text_en=two"}},
        {"an object without its closing brace ends the list", R"({"text_en":"one"} {"text_en":"two")", {"text_en=one"}},
        {"binary junk", std::string("{\"text_en\":\"a\xff\xfe\"}"), {}},
        {"control characters", std::string("{\"text_en\":\"a\0b\"}", 16), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Dump(CorvaneNotificate::Parse(c.text)), c.kept) << c.what;
}

TEST_F(Parsing, ANamedNotificationCountsItsShowingsAcrossLaunches) {
    const std::string list = R"({"name":"sale","shows":"3","url":"https://x.example","text_en":"Sale"})";
    // The first list sets the counter to 3 and each SetShown uses up one showing, so the
    // notification survives three parses and is gone at the fourth.
    for (int launch = 1; launch <= 3; ++launch) {
        const auto kept = CorvaneNotificate::Parse(list);
        ASSERT_EQ(kept.size(), 1u) << "launch " << launch;
        kept[0].SetShown();  // Cancel
    }
    EXPECT_TRUE(CorvaneNotificate::Parse(list).empty());
    EXPECT_TRUE(CorvaneNotificate::Parse(R"({"name":"sale","shows":"10","text_en":"Sale"})").empty())
        << "a counter is set once, not by every list";

    const auto confirmed = CorvaneNotificate::Parse(R"({"name":"once","shows":"5","text_en":"x"})");
    ASSERT_EQ(confirmed.size(), 1u);
    // Completing it ends it at once, although none of its five showings had been used.
    confirmed[0].SetCompleted();  // OK
    EXPECT_TRUE(CorvaneNotificate::Parse(R"({"name":"once","text_en":"x"})").empty());

    const auto anonymous = CorvaneNotificate::Parse(R"({"text_en":"always"})");
    ASSERT_EQ(anonymous.size(), 1u);
    anonymous[0].SetCompleted();
    EXPECT_EQ(CorvaneNotificate::Parse(R"({"text_en":"always"})").size(), 1u) << "without a name it is never used up";
}

TEST_F(Parsing, ShowsThatAreNotAPositiveCountMeanOnce) {
    for (const char* shows : {R"("shows":"0",)", R"("shows":"many",)", R"("shows":"2.5",)", ""}) {
        // The name is derived from the case's text to give each case a counter of its own; under a
        // shared name the first stored counter would decide the later cases.
        const std::string name = std::string("n") + std::to_string(std::hash<std::string>{}(shows));
        const auto kept = CorvaneNotificate::Parse("{\"name\":\"" + name + "\"," + shows + "\"text_en\":\"x\"}");
        ASSERT_EQ(kept.size(), 1u) << shows;
        // Parsing alone stores the counter, before anything has been shown.
        EXPECT_EQ(Prefs::GetInt(kept[0].Key()), 1) << shows;
    }
    EXPECT_EQ(ReadWholeNumber(" +42 "), 42);
    EXPECT_EQ(ReadWholeNumber("-7"), -7);
    // Too large for a 32-bit int, so there is no value instead of a wrapped one.
    EXPECT_EQ(ReadWholeNumber("99999999999"), std::nullopt);
}

TEST_F(Parsing, StoredTimesReadBackAndJunkIsNoTime) {
    const auto now = std::chrono::system_clock::now();
    const auto back = CorvaneNotificate::ReadTime(CorvaneNotificate::TimeText(now));
    ASSERT_TRUE(back.has_value());
    // The text form drops fractions of a second, so the time read back can't be expected to match
    // exactly.
    EXPECT_LT(std::chrono::abs(*back - now), std::chrono::seconds(2));
    // Besides malformed text this covers a month that doesn't exist, trailing text, a date without
    // a time, and the year 9999, which is well formed but beyond what a 64-bit count of
    // nanoseconds since 1970 can reach.
    for (const char* junk : {"", "yesterday", "2026-13-01 00:00:00", "2026-01-01 00:00:00 extra", "2026-01-01",
                             "9999-01-01 00:00:00"})
        EXPECT_FALSE(CorvaneNotificate::ReadTime(junk).has_value()) << junk;
}

using Loading = NotificationsLoad;

// One notification with a name and one without, so both the counted and the uncounted kind pass
// through the loads.
const char* const LIST = R"({"name":"hello","text_en":"Hello"} {"text_en":"Every time"})";

TEST_F(Loading, DownloadsOnceADayAndUsesTheCacheInBetween) {
    LocalHttpServer server(LocalHttpServer::Serving(LIST));
    // The slash added here must not show up twice: the path expected below has a single one at its
    // start.
    ASSERT_TRUE(CorvaneNotificate::SetServerAddress(server.Address() + "/"));
    ASSERT_GT(Launch(), 0);
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/Corvane%20Notifications/Notifications.txt"});
    EXPECT_EQ(CorvaneNotificate::Notifications().size(), 2u);
    // The number of notifications that the load reported when it finished.
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(Prefs::GetString(CorvaneNotificate::CACHE_KEY), LIST);

    EXPECT_EQ(Launch(), 0) << "the second launch of the day ends at once";
    EXPECT_EQ(server.Paths().size(), 1u) << "and makes no request";
    EXPECT_EQ(CorvaneNotificate::Notifications().size(), 2u);

    // A time in the future needs its own case: if only the elapsed time were compared, it would
    // hold back downloads until that date had passed. With the first launch, these three make four
    // requests.
    for (const char* last : {"2000-01-01 00:00:00", "not a time", "2199-01-01 00:00:00"}) {
        Prefs::SetString(CorvaneNotificate::LAST_LOAD_KEY, last);
        ASSERT_GT(Launch(), 0) << last;
    }
    EXPECT_EQ(server.Paths().size(), 4u) << "a day old, unreadable or in the future: downloaded again";
}

TEST_F(Loading, WithoutAServerNothingIsFetchedOrStored) {
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(CorvaneNotificate::Notifications().empty());
    EXPECT_EQ(loaded, 0);
    // No load time is stored, so a server that is set later isn't held off for a day.
    EXPECT_FALSE(Prefs::HasKey(CorvaneNotificate::LAST_LOAD_KEY));
    EXPECT_FALSE(CorvaneNotificate::SetServerAddress("file:///etc/passwd"));
    EXPECT_EQ(CorvaneNotificate::ServerAddress(), "");
}

TEST_F(Loading, ASilentServerHoldsUpNoFrameAndIsGivenUpWithoutStoringAnything) {
    LocalHttpServer server([](LocalHttpServer& s, int fd, const std::string&) {
        // Blocks the server's thread, not the test's, so frames can go on while the request stays
        // unanswered.
        s.Hold();
        LocalHttpServer::Send(fd, LocalHttpServer::Response(LIST));
    });
    ASSERT_TRUE(CorvaneNotificate::SetServerAddress(server.Address()));
    CorvaneNotificate::Init("Ragtumble", std::chrono::hours(24), false);
    host->StartRoutine(CorvaneNotificate::Load(30, nullptr));
    // Fifty frames are less than one second of game time, far below the limit of 30 given to Load.
    for (int i = 0; i < 50; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(CorvaneNotificate::IsLoading()) << "fifty frames ran while the server kept its answer";
    host->StopAllRoutines();
    // The stopped routine has to let go of the loading state; otherwise the launch below would be
    // refused as a second load.
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(CorvaneNotificate::IsLoading()) << "a stopped load is released";

    EXPECT_GT(Launch(0.3f), 0);
    EXPECT_TRUE(CorvaneNotificate::Notifications().empty());
    EXPECT_EQ(loaded, -1) << "a load given up reports nothing";
    EXPECT_FALSE(Prefs::HasKey(CorvaneNotificate::LAST_LOAD_KEY)) << "so the next launch tries again";
    // The release is permanent. The server takes one connection at a time, so it first gets
    // through the requests already given up and then answers the new launch.
    server.Release();
    ASSERT_GT(Launch(), 0);
    EXPECT_EQ(CorvaneNotificate::Notifications().size(), 2u);
}

TEST_F(Loading, ABadAnswerGivesNoNotificationsAndWaitsForTheNextDay) {
    using S = LocalHttpServer;
    struct Case {
        const char* what;
        S::Handler handler;
    };
    // Appended to a complete, readable object, so it is the size that gets the answer refused, not
    // its content.
    const std::string big(5 * 1024 * 1024, ' ');
    const Case cases[] = {
        {"not HTTP", [](S&, int fd, const std::string&) { S::Send(fd, "\x01\x02 garbage \xff\r\n\r\n{\"text_en\":\"x\"}"); }},
        {"a binary body", S::Serving(std::string("{\"text_en\":\"\x00\x01\xfe\"}", 16))},
        {"a 5 MB body", S::Serving("{\"text_en\":\"big\"}" + big)},
        {"closed mid answer",
         [](S&, int fd, const std::string&) {
             // Announces 1000 bytes and closes after far fewer. The first object is whole, but
             // nothing from an incomplete body is used.
             S::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"text_en\":\"cut\"} {\"text_en\":\"sh");
         }},
        {"an error status", [](S&, int fd, const std::string&) {
             // The body would parse; the status alone rules it out.
             S::Send(fd, S::Response(R"({"text_en":"not found"})", "404 Not Found"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case stored its load time, which would make the first launch here end
        // without a request.
        Prefs::DeleteAll();
        S server(c.handler);
        ASSERT_TRUE(CorvaneNotificate::SetServerAddress(server.Address()));
        ASSERT_GT(Launch(), 0);
        EXPECT_TRUE(CorvaneNotificate::Notifications().empty());
        EXPECT_EQ(loaded, 0);
        // The default "unset" tells a cache stored as empty from one never written.
        EXPECT_EQ(Prefs::GetString(CorvaneNotificate::CACHE_KEY, "unset"), "");
        EXPECT_EQ(Launch(), 0) << "a failed download waits a day like a good one";
        EXPECT_EQ(server.Paths().size(), 1u);
    }
}

TEST_F(Loading, TwoLoadsAtOnceAndALoadBeforeInitAreRefused) {
    LocalHttpServer server([](LocalHttpServer& s, int fd, const std::string&) {
        s.Hold();
        LocalHttpServer::Send(fd, LocalHttpServer::Response(LIST));
    });
    ASSERT_TRUE(CorvaneNotificate::SetServerAddress(server.Address()));
    LogCapture log;
    host->StartRoutine(CorvaneNotificate::Load(30, nullptr));
    // The handler is still holding the first request, so this load finds one under way and is
    // refused.
    host->StartRoutine(CorvaneNotificate::Load(30, nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CorvaneNotificate is already loading!"));
    host->StopAllRoutines();
    // Lets the stopped load release its state, so the next refusal can only come from the missing
    // initialization.
    engine.Tick(1.0f / 60.0f);
    server.Release();

    // An empty app name leaves the class uninitialized, even though earlier calls had set it up.
    CorvaneNotificate::Init("", std::chrono::hours(24), false);
    host->StartRoutine(CorvaneNotificate::Load(3, nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CorvaneNotificate is not inited!"));
    EXPECT_FALSE(CorvaneNotificate::IsLoading());
}

}  // namespace
}  // namespace rt::test
