/*
 * Passes a web link to xdg-open in a child process. OpenUrl checks the link, then gives the
 * argument list to LauncherHook if one is set and otherwise to Spawn. A true result means that the
 * program started, not that a page was shown.
 */
#include "platform/services/Browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/WebLink.h"

extern char** environ;

namespace rt {

Browser::Launcher Browser::LauncherHook;

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("Browser: refusing to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", url};
    const bool started = LauncherHook ? LauncherHook(argv) : Spawn(argv);
    if (!started) Log::Error("Browser: could not start xdg-open for " + url);
    return started;
}

bool Browser::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which must stay unchanged until the spawn call
    // returns. The null added below marks the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child starts with default signal handling and mask, whatever the game set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error comes back as the return value, not through errno, which is why rc is what
    // strerror gets.
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::Error("Browser: cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // xdg-open may outlive the frame by seconds; a detached waiter reaps it so no zombie stays.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated on EINTR.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace rt
