#pragma once
// The real play scene on a fresh player's data: a scratch data folder and preference store, a fresh
// application state, the "Game" scene from the game's assets, driven frame by frame at 60 Hz.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "gameplay/Game.h"
#include "gameplay/goals/Goal.h"
#include "localization/Sl.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "support/ScratchPlayer.h"

namespace rt::test {

class PlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        _player.emplace("play");
        _folder = _player->Folder();
        Game::ClearSelections();
        Game::SetSeed(7);
    }
    void TearDown() override {
        _engine.reset();
        Input::Reset();
        Game::SetSeed(std::nullopt);
        Game::ClearSelections();
        _player.reset();
    }

    // Starts the engine on the play scene and lets its set-up finish.
    Game& Load() {
        if (!_engine) _engine = std::make_unique<Engine>();
        EXPECT_TRUE(_engine->LoadSceneNow("Game"));
        Frames(3);
        EXPECT_NE(Game::Instanse, nullptr);
        return *Game::Instanse;
    }
    void Frames(int n) { _engine->RunFrames(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Points the player's current goal at the first goal of that kind in the sequence.
    static const Goal& UseGoal(GoalType type, bool once) {
        const auto& goals = App::Goals();
        for (size_t i = 0; i < goals.size(); ++i)
            if (goals[i].Type() == type && goals[i].InOneDismount() == once) {
                App::UserData().GoalIndex.SetAndSave(static_cast<int>(i));
                return goals[i];
            }
        ADD_FAILURE() << "no such goal";
        return goals.front();
    }
    static float GoalValue() { return App::UserData().GoalValue.Value(); }

    std::unique_ptr<Engine> _engine;
    std::optional<ScratchPlayer> _player;
    std::string _folder;
};

}  // namespace rt::test
