#pragma once
// Options of the video export (--export-video).
#include <string>

namespace rt {

struct VideoOptions {
    std::string replay;  // empty: no export; a stored replay's name or a .rpl file
    std::string out;
    int width = 1280;
    int height = 720;
    int fps = 30;
};

// As ParsePlayOption: 1 taken, 0 not one of these, -1 malformed.
int ParseVideoOption(int argc, const char* const* argv, int& i, VideoOptions& out, std::string& error);
extern const char* const kVideoUsage;

}  // namespace rt
