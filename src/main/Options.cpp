/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * arguments once, handles the general options itself and offers what it doesn't know first to the
 * video parser, then to the play parser. It stops at the first bad argument, and what was read
 * before stays in the result. One of its own options given twice keeps the last value.
 */
#include "main/Options.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/WebLink.h"

namespace rt {

const char* UsageText() {
    // Joined once, on the first call; being static, the text outlives the call and the returned
    // pointer stays valid. One std::string operand is enough to turn the literals around it into
    // string concatenation.
    static const std::string text = "usage: ragtumble [options]\n"
           "  --help               show this text\n"
           "  --headless           run without a window (no display needed)\n"
           "  --frames N           headless: run N frames, then exit (default 600, or 5\n"
           "                       with --screenshot)\n"
           "  --frame-time S       headless: seconds per frame (default 0.016667)\n"
           "  --scene NAME         start in scene NAME instead of the first one\n"
           "  --data-dir DIR       keep progress, replays and levels in DIR\n"
           "                       (also $RAGTUMBLE_DATA_DIR)\n"
           "  --screenshot FILE    write a PNG of the last frame to FILE\n"
           "  --print-goals        print the goal sequence as JSON lines and exit\n" +
           std::string(kPlayUsage) + kVideoUsage +
           "  --notifications-url URL\n"
           "                       fetch the daily notifications from the server at URL\n"
           "                       (also $RAGTUMBLE_NOTIFICATIONS_URL; without either,\n"
           "                       nothing is fetched)\n";
    return text.c_str();
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves i onto the value, so the loop's own increment then goes on to the next option. The
        // value is taken whatever it looks like, even with leading dashes.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            const char* v = argv[++i];
            if (!*v) {
                error = std::string(name) + " needs a value, not an empty one";
                return nullptr;
            }
            return v;
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--print-goals") {
            out.printGoals = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(v, &end, 10);
            // The number is whole only if end reached the terminator: "12x" stops at x. The upper
            // limit also keeps the cast to int exact.
            if (errno || !end || *end || n < 0 || n > 100000000) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--frame-time") {
            const char* v = value("--frame-time");
            if (!v) return false;
            char* end = nullptr;
            const float f = std::strtof(v, &end);
            // Written as a negated range so that NaN, which fails these comparisons, is refused as
            // well; 0 is refused and 1 is accepted. An overflow to infinity fails here too, so
            // errno isn't needed.
            if (!end || *end || !(f > 0 && f <= 1)) {
                error = "--frame-time needs seconds between 0 and 1, not '" + std::string(v) + "'";
                return false;
            }
            out.frameTime = f;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            out.scene = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (a == "--notifications-url") {
            const char* v = value("--notifications-url");
            if (!v) return false;
            if (!IsWebLink(v)) {
                error = "--notifications-url needs an http:// or https:// address, not '" + std::string(v) + "'";
                return false;
            }
            out.notificationsUrl = v;
        } else if (const int video = ParseVideoOption(argc, argv, i, out.video, error); video != 0) {
            // A positive result means the option was taken; zero passes the argument on to the
            // next parser.
            if (video < 0) return false;
        } else if (const int taken = ParsePlayOption(argc, argv, i, out.play, error); taken < 0) {
            return false;
        } else if (taken == 0) {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace rt
