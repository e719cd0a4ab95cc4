/*
 * Checks which links are handed to the desktop's opener and how that program is started. The table
 * test replaces the launcher hook with a recorder, so nothing is spawned and the exact arguments
 * can be compared. The spawn test clears the hook again, and OpenUrl then runs a real program
 * found through PATH. The hook is shared by the whole process, so the fixture sets it before each
 * test and clears it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/Browser.h"
#include "platform/services/Files.h"
#include "platform/services/ScratchFolder.h"

namespace rt {
namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder captures this fixture, so the hook must be cleared before the fixture is
        // destroyed. Returning true reports a successful launch, which OpenUrl passes on.
        Browser::LauncherHook = [this](const std::vector<std::string>& argv) {
            _launched.push_back(argv);
            return true;
        };
    }
    void TearDown() override { Browser::LauncherHook = nullptr; }

    std::vector<std::vector<std::string>> _launched;
};

TEST_F(BrowserTest, OnlyWebLinksReachTheLauncher) {
    // The flag says whether the link should open. The scheme is matched in any letter case,
    // something must follow the slashes, and a line break refuses the whole link.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/page?a=1&b=2", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"https://example.org/\nsecond line", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        _launched.clear();
        LogCapture log;
        EXPECT_EQ(Browser::OpenUrl(url), opens);
        if (opens) {
            ASSERT_EQ(_launched.size(), 1u);
            // The link is passed on exactly as given, so the upper-case HTTP stays upper case.
            EXPECT_EQ(_launched[0], (std::vector<std::string>{"xdg-open", url}));
        } else {
            EXPECT_TRUE(_launched.empty());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refusing"));
        }
    }
}

// The real launcher, pointed by PATH at a stand-in xdg-open that records its arguments.
TEST_F(BrowserTest, SpawnPassesTheLinkAsOneArgumentWithoutAShell) {
    ScratchFolder folder;
    const std::string record = folder.File("args");
    const std::string script = folder.File("xdg-open");
    // The script writes the argument count, then each argument on its own line. It writes to a
    // .part file and renames it, so once the record exists it is complete.
    ASSERT_TRUE(WriteFileAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " + record + ".part && mv " +
                                            record + ".part " + record + "\n"));
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    // The scratch folder comes first so that its xdg-open is found before an installed one. The
    // system folders stay on the path because the script needs mv.
    ScopedEnv path("PATH", folder.Path() + ":/usr/bin:/bin");

    Browser::LauncherHook = nullptr;
    // A shell would split this at the space, end the command at the semicolon and run the touch.
    // Passed directly, it arrives as one argument.
    const std::string url = "https://example.org/a b;$(touch pwned)'\"";
    ASSERT_TRUE(Browser::OpenUrl(url));
    // OpenUrl can return before the program has finished, so this waits for the record for up to
    // 500 * 10 ms, about five seconds.
    for (int i = 0; i < 500 && !FileExists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string args;
    ASSERT_TRUE(ReadFile(record, args));
    EXPECT_EQ(args, "1\n" + url + "\n");
    EXPECT_FALSE(FileExists(folder.File("pwned")));

    ScopedEnv empty("PATH", folder.File("nothing here"));
    LogCapture log;
    EXPECT_FALSE(Browser::OpenUrl("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "xdg-open"));
}

}  // namespace
}  // namespace rt
