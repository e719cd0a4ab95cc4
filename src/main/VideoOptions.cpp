/*
 * Reads the video export's options from the command line, one option per call, into a
 * VideoOptions, and holds their usage text.
 */
#include "main/VideoOptions.h"

#include <string_view>

#include "main/OptionValues.h"

namespace rt {

const char* const kVideoUsage =
    "  --export-video REPLAY OUT.mp4\n"
    "                       headless: write the stored replay REPLAY (a name in the data folder,\n"
    "                       or a .rpl file with its .add beside it) as an H.264 video\n"
    "    --width W --height H --fps F   the video's size and rate (default 1280 x 720, 30)\n";

int ParseVideoOption(int argc, const char* const* argv, int& i, VideoOptions& out, std::string& error) {
    const std::string_view a = argv[i];
    auto value = [&](const char* name) { return cli::NextValue(argc, argv, i, name, error); };
    // Even sizes: the encoder's colour planes are half size.
    auto number = [&](const char* name, int low, int high, bool even, int& into) {
        const char* v = value(name);
        if (!v) return -1;
        long n = 0;
        // The conversion has to succeed before n is compared, and the range keeps the later cast
        // to int exact. For --width, 1280 passes while 1281 is refused as odd; a refused value
        // leaves the old one in place.
        if (!cli::ToLong(v, n) || n < low || n > high || (even && n % 2)) {
            error = std::string(name) + " needs " + (even ? "an even" : "a") + " whole number from " +
                    std::to_string(low) + " to " + std::to_string(high) + ", not '" + v + "'";
            return -1;
        }
        into = static_cast<int>(n);
        return 1;
    };
    if (a == "--export-video") {
        const char* replay = value("--export-video");
        if (!replay) return -1;
        const char* file = value("--export-video");
        if (!file) return -1;
        // Stored only once both values are there: a non-empty replay is what asks for an export,
        // so it must not be set without its output file.
        out.replay = replay;
        out.out = file;
        return 1;
    }
    if (a == "--width") return number("--width", 16, 3840, true, out.width);
    if (a == "--height") return number("--height", 16, 2160, true, out.height);
    if (a == "--fps") return number("--fps", 1, 120, false, out.fps);
    // Not an error: the argument is none of these options, and error stays untouched.
    return 0;
}

}  // namespace rt
