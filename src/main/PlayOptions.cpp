/*
 * Reads the options of a headless run, one option per call. ParsePlayOption compares argv[i] with
 * each name, fetches values through cli::NextValue, which moves i forward, and checks them before
 * they go into the result, so a refused value changes nothing there. The three return codes let
 * the caller try several parsers in turn. Names of levels, characters and vehicles are taken as
 * given.
 */
#include "main/PlayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "main/OptionValues.h"

namespace rt {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be local to this file.
const char* const kPlayUsage =
    "  --play LEVEL         headless: play one run of LEVEL and print its figures as JSON\n"
    "  --play-custom NAME   headless: the same with the stored custom level NAME\n"
    "    --doll NAME        the character (default: the one chosen last, else the first)\n"
    "    --pose N           the pose index (default 0)\n"
    "    --prop SPOT=NAME   put prop NAME on prop spot SPOT (0, 1, ...); repeatable\n"
    "    --power P          launch power 0..1 (default 1)\n"
    "    --seed N           random seed (default 1)\n"
    "    --screenshot-at S FILE  PNG of the run S game seconds after the launch; repeatable\n"
    "    --save-replay NAME store the run's replay (NAME.rpl, NAME.add) in the data folder\n"
    "    --max-seconds S    give up (exit 3) when the run has not ended after S seconds (default 120)\n"
    "    --vehicle NAME     ride vehicle NAME (\"None\" for none; default none)\n"
    "    --manual           drive the vehicle by GAS and BRAKE instead of START:\n"
    "      --gas-at T1,T2   GAS pressed T1 seconds after the scene came in (the launch), let go T2 seconds\n"
    "                       after the launch (default 0, held)\n"
    "      --brake-at T     BRAKE pressed T seconds after the launch and held\n"
    "  --input FILE         feed timed input from FILE, one event a line:\n"
    "                       at SECONDS down|move X Y, at SECONDS up, at SECONDS key|keydown|keyup NAME,\n"
    "                       at SECONDS text TEXT, at SECONDS shot FILE (X, Y: 1520 x 720 canvas,\n"
    "                       from the top-left)\n";

namespace {

// strtof also reads "inf" and "nan" without setting errno, so isfinite has to refuse them; callers
// can then use plain comparisons for ranges.
bool ToFloat(const char* v, float& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtof(v, &end);
    return !errno && end && !*end && std::isfinite(out);
}


}  // namespace

int ParsePlayOption(int argc, const char* const* argv, int& i, PlayOptions& out, std::string& error) {
    const std::string_view a = argv[i];
    auto value = [&](const char* name) { return cli::NextValue(argc, argv, i, name, error); };
    // Returns -1 so that a branch can set the error and leave in one statement.
    auto bad = [&](const char* name, const char* what, const char* v) {
        error = std::string(name) + " needs " + what + ", not '" + v + "'";
        return -1;
    };
    long n = 0;
    float f = 0;
    if (a == "--play") {
        const char* v = value("--play");
        if (!v) return -1;
        out.level = v;
    } else if (a == "--play-custom") {
        const char* v = value("--play-custom");
        if (!v) return -1;
        out.customLevel = v;
        // A non-empty level is what marks a run as asked for, so the custom case fills it in too.
        out.level = "Custom";
    } else if (a == "--doll") {
        const char* v = value("--doll");
        if (!v) return -1;
        out.doll = v;
    } else if (a == "--save-replay") {
        const char* v = value("--save-replay");
        if (!v) return -1;
        out.saveReplay = v;
    } else if (a == "--pose") {
        const char* v = value("--pose");
        if (!v) return -1;
        if (!cli::ToLong(v, n) || n < 0 || n > 1000) return bad("--pose", "a pose index", v);
        out.pose = static_cast<int>(n);
    } else if (a == "--prop") {
        const char* v = value("--prop");
        if (!v) return -1;
        const std::string s = v;
        const size_t eq = s.find('=');
        // Split at the first '=': "2=a=b" is spot 2 with the name a=b. An empty name is refused,
        // and eq == 0 is tested apart because ToLong may accept an empty string as 0.
        if (eq == std::string::npos || eq == 0 || eq + 1 == s.size() || !cli::ToLong(s.substr(0, eq).c_str(), n) || n < 0 ||
            n > 1000)
            return bad("--prop", "SPOT=NAME with a spot number", v);
        out.props.emplace_back(static_cast<int>(n), s.substr(eq + 1));
    } else if (a == "--power") {
        const char* v = value("--power");
        if (!v) return -1;
        if (!ToFloat(v, f) || f < 0 || f > 1) return bad("--power", "a power between 0 and 1", v);
        out.power = f;
    } else if (a == "--seed") {
        const char* v = value("--seed");
        if (!v) return -1;
        // 0xffffffff, 4294967295, is the largest 32-bit unsigned value, so the cast keeps the seed
        // unchanged.
        if (!cli::ToLong(v, n) || n < 0 || n > 0xffffffffL) return bad("--seed", "a whole number from 0", v);
        out.seed = static_cast<unsigned>(n);
    } else if (a == "--screenshot-at") {
        const char* v = value("--screenshot-at");
        if (!v) return -1;
        if (!ToFloat(v, f) || f < 0) return bad("--screenshot-at", "seconds from 0", v);
        // The second value of the same option: after "--screenshot-at 1.5 a.png" i has moved by
        // two.
        const char* file = value("--screenshot-at");
        if (!file) return -1;
        out.shots.emplace_back(f, file);
    } else if (a == "--max-seconds") {
        const char* v = value("--max-seconds");
        if (!v) return -1;
        if (!ToFloat(v, f) || !(f > 0) || f > 100000) return bad("--max-seconds", "seconds above 0", v);
        out.maxSeconds = f;
    } else if (a == "--vehicle") {
        const char* v = value("--vehicle");
        if (!v) return -1;
        out.vehicle = v;
    } else if (a == "--manual") {
        out.manual = true;
    } else if (a == "--gas-at") {
        const char* v = value("--gas-at");
        if (!v) return -1;
        const std::string s = v;
        const size_t comma = s.find(',');
        float press = 0, release = 0;
        if (comma == std::string::npos || !ToFloat(s.substr(0, comma).c_str(), press) ||
            !ToFloat(s.substr(comma + 1).c_str(), release) || press < 0 || release < 0)
            return bad("--gas-at", "two times T1,T2 in seconds from 0", v);
        // Replaces an earlier pair, while props and shots add up over repeated options; an empty
        // vector means the option was not given.
        out.gasAt = {press, release};
    } else if (a == "--brake-at") {
        const char* v = value("--brake-at");
        if (!v) return -1;
        if (!ToFloat(v, f) || f < 0) return bad("--brake-at", "seconds from 0", v);
        // Optional, so a brake at 0 seconds differs from no brake at all.
        out.brakeAt = f;
    } else if (a == "--input") {
        const char* v = value("--input");
        if (!v) return -1;
        out.input = v;
    } else {
        // Nothing has been changed at this point, so the caller can offer the same argument to
        // another parser or report it as unknown.
        return 0;
    }
    return 1;
}

}  // namespace rt
