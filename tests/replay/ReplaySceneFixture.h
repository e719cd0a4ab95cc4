#pragma once
// The real "Replay" scene on a scratch data folder and preference store, opened on a replay made
// in code: the character slides 3 units to the right over two seconds, and a probe under the
// root takes a "Ping" at 0.5 s and the character's slow motion comes at 1 s.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ReplayFixture.h"
#include "app/App.h"
#include "localization/Sl.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayScene.h"
#include "support/ScratchPlayer.h"

namespace rt::test {

class ReplaySceneFixture : public ::testing::Test {
protected:
    static constexpr float LENGTH = 2;

    void SetUp() override {
        _player.emplace("replayscene");
        folder = _player->Folder();
        Random::InitState(3);
    }
    void TearDown() override {
        engine.reset();
        _player.reset();
    }

    static std::shared_ptr<Replay> Slide() {
        auto replay = std::make_shared<Replay>();
        replay->Curves.push_back(
            {"Doll", EngineComponentKind("Transform"), "localPosition.x", {{0, 0}, {1, 1.5f}, {LENGTH, 3}}});
        replay->Events.push_back({0.5f, "Probe", "Ping", std::monostate{}});
        replay->Events.push_back({1.0f, "Doll", "SlowMo", std::monostate{}});
        return replay;
    }
    static std::shared_ptr<DismountData> Description() {
        auto d = std::make_shared<DismountData>();
        d->DollName = "Simple";
        d->LevelName = "Simple Stairs";
        d->PropNames = {std::string("Brick Wall"), std::nullopt, std::string()};
        d->Score = 1234;
        return d;
    }

    // Opens the scene as the play scene (or the replays screen) would and waits until it rests on
    // its first frame.
    ReplayScene& Open(bool fromMenu = false, std::shared_ptr<Replay> replay = Slide()) {
        if (!engine) engine = std::make_unique<Engine>();
        // Leaving an earlier replay scene forgets its replay: leave it first.
        engine->NewEmptyScene("Empty");
        App::Replay() = std::move(replay);
        App::ReplayData() = Description();
        App::ReplayFromMenu() = fromMenu;
        EXPECT_TRUE(engine->LoadSceneNow("Replay"));
        Frames(3);
        EXPECT_NE(ReplayScene::Instanse, nullptr);
        ReplayScene& scene = *ReplayScene::Instanse;
        EXPECT_TRUE(scene.IsReady());
        GameObject* probe = GameObject::Create("Probe", &scene.ReplayManager()->GetGameObject());
        listener = &probe->AddComponent<Listener>();
        return scene;
    }
    void Frames(int n) { engine->RunFrames(n, 1.0f / 60.0f); }
    // Frames until the replay stops by itself (or a limit).
    void RunToEnd(ReplayScene& scene) {
        for (int i = 0; i < 2000 && scene.ReplayManager()->IsPlaying(); ++i) Frames(1);
        Frames(1);
    }

    std::unique_ptr<Engine> engine;
    std::optional<ScratchPlayer> _player;
    std::string folder;
    Listener* listener = nullptr;
};

}  // namespace rt::test
