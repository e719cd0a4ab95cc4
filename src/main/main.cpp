// The game binary: a window by default, or headless for tests, benchmarks and level authors.
#include <cstdio>
#include <string>

#include "gameplay/goals/GoalSequence.h"
#include "main/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/DataFolder.h"

namespace {

std::string StartScene(const rt::Options& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& names = rt::SceneManager::SceneNames();
    return names.empty() ? "First" : names.front();
}

int RunHeadless(const rt::Options& o) {
    rt::Engine engine;
    if (!engine.LoadSceneNow(StartScene(o))) return 1;
    engine.RunFrames(o.frames < 0 ? 600 : o.frames, o.frameTime);
    return 0;
}

int RunWindowed(const rt::Options& o) {
    std::fprintf(stderr, "The window is not available in this build; run with --headless.\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    rt::Options options;
    std::string error;
    if (!rt::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "ragtumble: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(rt::UsageText(), stdout);
        return 0;
    }
    if (!options.dataDir.empty()) rt::DataFolder::Override(options.dataDir);
    if (options.printGoals) {
        std::fputs(rt::GoalsToJsonLines(rt::BuildGoalSequence()).c_str(), stdout);
        return 0;
    }
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}
