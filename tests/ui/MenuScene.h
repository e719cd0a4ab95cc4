#pragma once
// The real menu scene on a fresh player's data: a scratch data folder and preference store, a
// fresh application state, driven at 60 Hz. Screenshots go to $RAGTUMBLE_TEST_SHOTS when set.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "localization/Sl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "ui/MainMenu.h"
#include "ui/MenuScreensManager.h"
#include "support/ScratchPlayer.h"

namespace rt::test {

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        _player.emplace("menu");
        _folder = _player->Folder();
        Random::InitState(3);
    }
    void TearDown() override {
        _engine.reset();
        _player.reset();
    }

    // Starts the engine on the menu scene and lets the main screen finish coming in.
    MenuScreensManager& Load(const std::string& scene = "Menu") {
        if (!_engine) _engine = std::make_unique<Engine>();
        EXPECT_TRUE(_engine->LoadSceneNow(scene));
        Frames(60);
        EXPECT_NE(MenuScreensManager::Instanse, nullptr);
        return *MenuScreensManager::Instanse;
    }
    void Frames(int n) { _engine->RunFrames(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void Press(const std::string& path) { Get<Button>(path).Press(); }
    static int Coins() { return App::UserData().Coins.Value(); }
    static void SetCoins(int c) { App::UserData().Coins.SetAndSave(c); }

    std::unique_ptr<Engine> _engine;
    std::optional<ScratchPlayer> _player;
    std::string _folder;
};

}  // namespace rt::test
