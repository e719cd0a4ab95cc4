#include "main/PlayRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "gameplay/Game.h"
#include "gameplay/PowerBar.h"
#include "gameplay/ScorePanel.h"
#include "hazards/PropPlaceholder.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/Doll.h"

namespace rt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kDefaultSeed = 1;
constexpr double kRewardPaid = 1.0;

bool Known(const std::string& what, const std::string& name, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "ragtumble: unknown %s '%s'; the %ss are: %s\n", what.c_str(), name.c_str(), what.c_str(),
                 list.c_str());
    return false;
}

// Prop spots of a level template, counted as the level counts them when it wakes up.
int SpotCount(const std::string& level) {
    GameObject* t = Resources::Load("Levels/" + level);
    return t ? static_cast<int>(t->GetComponentsInChildren<PropPlaceholder>().size()) : 0;
}

const char* const kScoreNames[SCORE_TYPE_COUNT] = {"Regular", "BoneBreak", "Dismembered", "VehicleBreak", "Air", "Flip"};

bool Shoot(const std::string& file) {
    const Image shot = Renderer::Get().Screenshot();
    if (shot.Empty() || !shot.SavePng(file)) {
        std::fprintf(stderr, "ragtumble: the screenshot could not be written to %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunPlay(const Options& o) {
    const PlayOptions& p = o.play;
    const auto wallStart = std::chrono::steady_clock::now();
    App::Init();
    if (!Known("level", p.level, App::LevelNames())) return 2;
    if (!p.doll.empty() && !Known("character", p.doll, App::DollNames())) return 2;
    const int spots = SpotCount(p.level);
    std::vector<std::string> props(spots);
    for (const auto& [spot, name] : p.props) {
        if (spot >= spots) {
            std::fprintf(stderr, "ragtumble: '%s' has %d prop spots (0..%d), not spot %d\n", p.level.c_str(), spots,
                         spots - 1, spot);
            return 2;
        }
        if (!Known("prop", name, App::PropNames())) return 2;
        props[spot] = name;
    }

    const bool shoot = !p.shots.empty();
    if (shoot && !Window::OpenHeadless(1520, 720)) return 1;
    Input::SetScreenSize(1520, 720);
    Audio::SetPreferredOutput(AudioOutput::Loopback);
    App::CurrentLevelName() = p.level;
    if (!p.doll.empty()) Game::SetDollName(p.doll);
    Game::SetPoseIndex(p.pose.value_or(0));
    Game::SetPropNames(props);
    Game::SetSeed(p.seed.value_or(kDefaultSeed));

    Engine engine;
    if (shoot) engine.System<Renderer>();
    if (!engine.LoadSceneNow("Game")) return 1;
    engine.RunFrames(3, kFrame);
    Game* game = Game::Instanse;
    if (!game || !game->Doll()) {
        std::fprintf(stderr, "ragtumble: the play scene has no character to launch\n");
        return 1;
    }
    const int goalBefore = App::UserData().GoalIndex.Value();
    bool completed = false;
    double completedAt = 0;
    game->RunCompleted.Add([&] {
        completed = true;
        completedAt = Time::GameTime();
    });

    // START pressed, the bar stopped at the asked power, START released.
    game->PlayDown();
    if (PowerBar* bar = game->PowerBar()) {
        Tweens::Kill(bar);
        bar->SetValue(p.power);
    }
    game->PlayClick();

    auto shots = p.shots;
    std::sort(shots.begin(), shots.end());
    size_t nextShot = 0;
    const double launch = Time::GameTime();
    float topSpeed = 0;
    double ranFor = 0;
    double runSeconds = 0;
    while (true) {
        engine.Tick(kFrame);
        game = Game::Instanse;
        if (!game) break;
        ranFor = Time::GameTime() - launch;
        if (!completed) runSeconds = ranFor;
        if (Transform* follow = game->Doll() ? game->Doll()->TransformToFollow() : nullptr)
            if (auto* body = follow->GetGameObject().GetComponent<Rigidbody>())
                topSpeed = std::max(topSpeed, static_cast<float>(Mathf::RoundToInt(2 * body->Velocity().Magnitude())));
        while (nextShot < shots.size() && ranFor >= shots[nextShot].first) {
            if (!Shoot(shots[nextShot].second)) return 1;
            ++nextShot;
        }
        // The end screen pays a reached goal's reward a moment after it comes in.
        if (completed && nextShot == shots.size() && Time::GameTime() - completedAt >= kRewardPaid) break;
        if (ranFor > p.maxSeconds) {
            std::fprintf(stderr, "ragtumble: the run did not come to rest within %g seconds\n", p.maxSeconds);
            return 3;
        }
    }
    if (!game) return 1;

    const RunResults run = game->CollectResults();
    const ScorePanel* panel = game->ScorePanel();
    nlohmann::ordered_json out;
    out["level"] = p.level;
    out["doll"] = Game::DollName();
    out["power"] = p.power;
    out["score"] = panel ? panel->Score() : 0;
    nlohmann::ordered_json sub = nlohmann::ordered_json::object();
    for (int i = 0; i < SCORE_TYPE_COUNT; ++i) sub[kScoreNames[i]] = panel ? panel->Scores()[i] : 0;
    out["subtotals"] = sub;
    out["coins_earned"] = game->CoinsEarned();
    out["goal_index_before"] = goalBefore;
    out["goal_index_after"] = App::UserData().GoalIndex.Value();
    out["goal_reached"] = game->GoalReached();
    out["air_time"] = run.airTime;
    out["flips"] = run.flips;
    out["bone_breaks"] = run.boneBreaks;
    out["torn_parts"] = run.tornParts.size();
    out["meters"] = run.meters;
    out["top_speed"] = topSpeed;
    out["simulated_seconds"] = runSeconds;
    out["wall_seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace rt
