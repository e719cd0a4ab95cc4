// The game binary: a window by default, or headless for tests, benchmarks and level authors.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "editor/FileImport.h"
#include "gameplay/ItemIcons.h"
#include "gameplay/goals/GoalSequence.h"
#include "main/ExportRunner.h"
#include "main/Options.h"
#include "main/PlayRunner.h"
#include "main/ScriptedInput.h"
#include "notifications/CorvaneNotificate.h"
#include "persistence/BackupDialogs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "replay/ReplayExport.h"
#include "replay/ReplayScrollElement.h"

namespace {

std::string StartScene(const rt::Options& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& names = rt::SceneManager::SceneNames();
    return names.empty() ? "First" : names.front();
}

// An unknown scene is bad usage: say which ones there are.
bool KnownScene(const std::string& name) {
    const auto& names = rt::SceneManager::SceneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "ragtumble: unknown scene '%s'; the scenes are: %s\n", name.c_str(), list.c_str());
    return false;
}

// Frames a screenshot waits for when no count is given: enough for starts and first layouts.
constexpr int kScreenshotFrames = 5;
// The longest frame the game is told about; a stall (a dragged window) is not a time jump.
constexpr float kMaxFrameSeconds = 0.25f;
// Where vsync does not hold frames back (virtual displays), frames are not shorter than this.
constexpr float kMinFrameSeconds = 1.0f / 240.0f;

bool SaveScreenshot(const std::string& path) {
    const rt::Image shot = rt::Renderer::Get().Screenshot();
    if (shot.Empty() || !shot.SavePng(path)) {
        std::fprintf(stderr, "ragtumble: the screenshot could not be written to %s\n", path.c_str());
        return false;
    }
    rt::Log::Info("Screenshot written to " + path);
    return true;
}

int RunHeadless(const rt::Options& o) {
    if (!o.play.input.empty()) return rt::RunScriptedHeadless(o, StartScene(o));
    const bool shoot = !o.screenshot.empty();
    if (shoot && !rt::Window::OpenHeadless(1280, 720)) return 1;
    rt::Input::SetScreenSize(1280, 720);
    // Headless runs mix sound in memory: no sound card is needed and nothing plays aloud.
    rt::Audio::SetPreferredOutput(rt::AudioOutput::Loopback);
    rt::Engine engine;
    if (!engine.LoadSceneNow(StartScene(o))) return 1;
    engine.RunFrames(o.frames >= 0 ? o.frames : (shoot ? kScreenshotFrames : 600), o.frameTime);
    if (shoot && !SaveScreenshot(o.screenshot)) return 1;
    return 0;
}

int RunWindowed(const rt::Options& o) {
    rt::Window::SetEventHandler([](const SDL_Event& e) { rt::Input::FeedEvent(e); });
    rt::Window::SetResizeHandler([](int w, int h) { rt::Input::SetScreenSize(w, h); });
    if (!rt::Window::Open(rt::WindowSettings{})) {
        std::fprintf(stderr,
                     "ragtumble: no window can be opened (is there a display?); run it headless with\n"
                     "  ragtumble --headless [--frames N] [--screenshot FILE], or under xvfb-run.\n");
        return 2;
    }
    rt::Engine engine;
    // The renderer draws and shows every frame, even in a scene without a camera.
    engine.System<rt::Renderer>();
    rt::FileImport::Watch();
    rt::ScriptedInput script;
    std::string error;
    if (!o.play.input.empty() && !script.Load(o.play.input, error)) {
        std::fprintf(stderr, "ragtumble: %s\n", error.c_str());
        return 2;
    }
    if (!engine.LoadSceneNow(StartScene(o))) return 1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto start = last;
    while (rt::Window::PumpEvents()) {
        const auto now = Clock::now();
        const float dt = std::min(kMaxFrameSeconds, std::chrono::duration<float>(now - last).count());
        last = now;
        const auto shots = script.Feed(std::chrono::duration<double>(now - start).count(), rt::Input::ScreenWidth(),
                                       rt::Input::ScreenHeight());
        engine.Tick(dt);
        // A video export ticks the engine itself, between our frames, for about one frame's time.
        rt::ReplayExport::Pump(1.0f / 30.0f);
        for (const std::string& file : shots) SaveScreenshot(file);
        const float spent = std::chrono::duration<float>(Clock::now() - now).count();
        if (spent < kMinFrameSeconds) std::this_thread::sleep_for(std::chrono::duration<float>(kMinFrameSeconds - spent));
    }
    if (!o.screenshot.empty() && !SaveScreenshot(o.screenshot)) return 1;
    return 0;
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
    if (!options.scene.empty() && !KnownScene(options.scene)) return 2;
    if (!options.dataDir.empty()) rt::DataFolder::Override(options.dataDir);
    if (!options.notificationsUrl.empty()) rt::CorvaneNotificate::SetServerAddress(options.notificationsUrl);
    rt::InstallBackupDialogs();
    rt::ReplayScrollElement::SetPictureMaker(rt::RenderReplayPicture);
    if (options.printGoals) {
        std::fputs(rt::GoalsToJsonLines(rt::BuildGoalSequence()).c_str(), stdout);
        return 0;
    }
    if (!options.video.replay.empty()) {
        if (!options.headless) {
            std::fprintf(stderr, "ragtumble: --export-video runs headless; add --headless\n");
            return 2;
        }
        return rt::RunExportVideo(options);
    }
    if (!options.play.level.empty()) {
        if (!options.headless) {
            std::fprintf(stderr, "ragtumble: --play runs headless; add --headless\n");
            return 2;
        }
        return rt::RunPlay(options);
    }
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}
