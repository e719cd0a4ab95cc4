#pragma once
// Opens a link in the system browser through xdg-open, started without a shell and not waited on.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class Browser {
public:
    // Starts the program argv[0] with argv; true when it started. Tests replace it to see the call.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Only http:// and https:// links are opened; anything else is refused with a log line.
    static bool OpenUrl(const std::string& url);

    // Empty means the real launcher: posix_spawnp, with the child reaped in the background.
    static Launcher LauncherHook;
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace rt
