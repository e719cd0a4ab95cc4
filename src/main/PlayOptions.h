#pragma once
// Options of the headless runner (--play) and of scripted input (--input).
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

struct PlayOptions {
    std::string level;  // empty: no run
    std::string customLevel;  // --play-custom: a stored custom level instead of a built-in one
    std::string doll;
    std::optional<int> pose;
    std::vector<std::pair<int, std::string>> props;  // spot index, prop name
    float power = 1;
    std::optional<unsigned> seed;
    std::vector<std::pair<float, std::string>> shots;  // game seconds after the launch, file
    float maxSeconds = 120;
    std::string input;  // a file of timed input events
    std::string saveReplay;  // store the run's replay under this name
    std::string vehicle;
    bool manual = false;
    std::vector<float> gasAt;  // press (after the scene came in), release (after the launch)
    std::optional<float> brakeAt;
};

// Takes argv[i] (and its values) when it is one of these options: 1 taken (i moved past its
// values), 0 not one of them, -1 malformed (error says why).
int ParsePlayOption(int argc, const char* const* argv, int& i, PlayOptions& out, std::string& error);
extern const char* const kPlayUsage;

}  // namespace rt
