/*
 * Runs a video export from start to exit code without a visible window. LoadReplay puts the replay
 * and its description into App, then the scene is loaded and ticked by hand until it reports
 * ready, and only then is the export started and run to its end. Fail writes reasons to stderr;
 * the one thing printed here on stdout is the path of the finished video.
 */
#include "main/ExportRunner.h"

#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "persistence/nrbf/StoredFileAs.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "replay/ReplayExport.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayScene.h"

namespace rt {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The scene builds itself and settles on its first frame within a few frames.
constexpr int kStartFrames = 120;

// Returns false so a bool function can return the call itself; RunExportVideo follows it with ",
// 1" to turn it into an exit code.
bool Fail(const std::string& why) {
    std::fprintf(stderr, "ragtumble: %s\n", why.c_str());
    return false;
}

// A name in the data folder, or a .rpl file with its .add beside it.
bool LoadReplay(const std::string& replay) {
    namespace fs = std::filesystem;
    std::shared_ptr<Replay> loaded;
    std::shared_ptr<DismountData> data;
    std::error_code ec;
    // A path that is not an existing .rpl file is taken as a stored name. The error_code overload
    // makes a failed file check count as no rather than throw.
    if (fs::path(replay).extension() == ".rpl" && fs::is_regular_file(replay, ec)) {
        auto r = ReadStoredFileAs<Replay>(replay);
        if (!r) return Fail("the replay cannot be read: " + r.Error());
        loaded = std::make_shared<Replay>(std::move(r).Value());
        const std::string add = fs::path(replay).replace_extension(".add").string();
        // A missing .add is not an error yet: data stays null and the check after both branches
        // reports it.
        if (fs::exists(add, ec)) {
            auto d = ReadStoredFileAs<DismountData>(add);
            if (!d) return Fail("the replay's description cannot be read: " + d.Error());
            data = std::make_shared<DismountData>(std::move(d).Value());
        }
    } else {
        auto r = ReplayManager::LoadReplay(replay);
        if (!r) return Fail("the replay cannot be read: " + r.Error());
        if (!r.Value()) return Fail("there is no stored replay '" + replay + "'");
        loaded = r.Value();
        auto d = ReplayManager::LoadReplayAdditionalData(replay);
        if (!d) return Fail("the replay's description cannot be read: " + d.Error());
        data = d.Value();
    }
    if (!data) return Fail("the replay '" + replay + "' has no description (.add) beside it");
    App::Replay() = loaded;
    App::ReplayData() = data;
    // Opened as from the menu: nothing to save.
    App::ReplayFromMenu() = true;
    return true;
}

}  // namespace

int RunExportVideo(const Options& o) {
    const VideoOptions& v = o.video;
    App::Init();
    if (!LoadReplay(v.replay)) return 1;
    if (!Window::OpenHeadless(v.width, v.height)) return 1;
    Input::SetScreenSize(v.width, v.height);
    Audio::SetPreferredOutput(AudioOutput::Loopback);
    Engine engine;
    if (!engine.LoadSceneNow("Replay")) return 1;
    // At most 120 ticks, two seconds of scene time. The instance is tested on each turn because it
    // may still be null.
    for (int i = 0; i < kStartFrames && !(ReplayScene::Instanse && ReplayScene::Instanse->IsReady()); ++i)
        engine.Tick(kFrame);
    ReplayScene* scene = ReplayScene::Instanse;
    if (!scene || !scene->IsReady()) return Fail("the replay scene did not start"), 1;
    VideoSettings settings;
    settings.width = v.width;
    settings.height = v.height;
    settings.fps = v.fps;
    if (!scene->ExportVideo(v.out, settings)) return Fail("the replay cannot be exported"), 1;
    ReplayExport::RunToEnd();
    // No result yet counts as a failure, the same as false.
    if (!scene->LastExportResult().value_or(false)) return Fail("the video could not be written to " + v.out), 1;
    std::printf("%s\n", v.out.c_str());
    return 0;
}

}  // namespace rt
