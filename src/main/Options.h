#pragma once
// Command-line options of the game binary.
#include <string>

#include "main/PlayOptions.h"
#include "main/VideoOptions.h"

namespace rt {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // headless: frames to run (-1: the default of 600)
    float frameTime = 1.0f / 60.0f;
    std::string scene;  // empty: the first scene of the build order
    std::string dataDir;
    std::string screenshot;
    bool printGoals = false;
    PlayOptions play;
    VideoOptions video;
    std::string notificationsUrl;  // the notification server; empty: $RAGTUMBLE_NOTIFICATIONS_URL or none
};

// False with a one-line reason in `error` when the arguments are not understood.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* UsageText();

}  // namespace rt
