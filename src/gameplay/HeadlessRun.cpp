/*
 * Drives the play scene through the calls its buttons make and gathers the outcome. The run's
 * choices are stored first, then the scene is loaded and given time to settle, and the run is
 * launched by bar or by GAS. After that a loop ticks fixed frames, working the pedals, measuring
 * and taking shots, until the completion event has fired and the payout is over. Results are read
 * from the scene last, while the engine is still alive.
 */
#include "gameplay/HeadlessRun.h"

#include <algorithm>

#include "app/App.h"
#include "gameplay/Game.h"
#include "gameplay/Level.h"
#include "gameplay/PowerBar.h"
#include "hazards/PropPlaceholder.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/Doll.h"

namespace rt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The end screen pays a reached goal's reward a moment after it comes in.
constexpr double kRewardPaid = 1.0;
constexpr int kSettleFrames = 45;

// Doubles the speed before rounding, so 3.3 units per second gives 7. Without a character, a
// followed transform or a body the speed is 0.
float SpineSpeed(const Game& game) {
    Transform* follow = game.Doll() ? game.Doll()->TransformToFollow() : nullptr;
    auto* body = follow ? follow->GetGameObject().GetComponent<Rigidbody>() : nullptr;
    return body ? static_cast<float>(Mathf::RoundToInt(2 * body->Velocity().Magnitude())) : 0.0f;
}

}  // namespace

// Counts on the loaded template itself, with no scene or copy needed; a level that can't be loaded
// has 0.
int PropSpotCount(const std::string& level) {
    GameObject* t = Resources::Load("Levels/" + level);
    return t ? static_cast<int>(t->GetComponentsInChildren<PropPlaceholder>().size()) : 0;
}

RunOutcome PlayOneRun(const RunSetup& setup) {
    RunOutcome out;
    App::CurrentLevelName() = setup.level;
    if (!setup.doll.empty()) Game::SetDollName(setup.doll);
    Game::SetPoseIndex(setup.pose);
    Game::SetPropNames(setup.props);
    Game::SetSeed(setup.seed);
    Game::SetVehicleName(setup.vehicle);
    // Reads back the vehicle name stored just above, so it has to come after it. With no vehicle
    // the run is launched by the power bar even if manual mode was asked for.
    Game::SetManualMode(setup.manual && !Game::VehicleName().empty());

    Engine engine;
    const bool shoot = !setup.shots.empty();
    if (shoot) engine.System<Renderer>();
    if (!engine.LoadSceneNow("Game")) return out;
    // The player sees the scene come in before pressing START.
    engine.RunFrames(kSettleFrames, kFrame);
    Game* game = Game::Instanse;
    if (!game || !game->Doll()) {
        out.status = RunOutcome::Status::NoCharacter;
        return out;
    }
    out.goalIndexBefore = App::UserData().GoalIndex.Value();
    bool completed = false;
    double completedAt = 0;
    game->Doll()->BreakHolders.Add([&] { out.letGo = true; });
    game->RunCompleted.Add([&] {
        completed = true;
        completedAt = Time::GameTime();
    });

    HazardStats::Reset();
    if (Game::IsManualMode()) {
        // The first press of GAS launches the run at full power.
        const float wait = setup.gasAt.empty() ? 0 : setup.gasAt[0];
        for (float t = 0; t < wait; t += kFrame) engine.Tick(kFrame);
        game->GasDown();
    } else {
        // START pressed, the bar stopped at the asked power, START released.
        game->PlayDown();
        if (PowerBar* bar = game->PowerBar()) {
            // A tween still running on the bar would overwrite the asked power before START is
            // released.
            Tweens::Kill(bar);
            bar->SetValue(setup.power);
        }
        game->PlayClick();
    }
    bool gasHeld = Game::IsManualMode(), braking = false;

    auto shots = setup.shots;
    std::sort(shots.begin(), shots.end());
    size_t nextShot = 0;
    const double launch = Time::GameTime();
    for (;;) {
        engine.Tick(kFrame);
        // Fetched anew after each tick, since the scene may have gone during it.
        game = Game::Instanse;
        if (!game) return out;
        const double since = Time::GameTime() - launch;
        if (gasHeld && setup.gasAt.size() > 1 && since >= setup.gasAt[1]) {
            game->GasUp();
            gasHeld = false;
        }
        if (Game::IsManualMode() && !braking && setup.brakeAt && since >= *setup.brakeAt) {
            game->BrakeDown();
            braking = true;
        }
        // Stops growing once the run completes, while the top speed is still followed through the
        // payout.
        if (!completed) out.simulatedSeconds = since;
        out.topSpeed = std::max(out.topSpeed, SpineSpeed(*game));
        // One frame can serve several shots: at normal speed, shots asked for at 1.001 and 1.01 s
        // both come from the frame at about 1.017 s.
        for (; nextShot < shots.size() && since >= shots[nextShot].first; ++nextShot) {
            const Image shot = Renderer::Get().Screenshot();
            if (shot.Empty() || !shot.SavePng(shots[nextShot].second)) {
                out.status = RunOutcome::Status::ShotFailed;
                return out;
            }
        }
        if (completed && nextShot == shots.size() && Time::GameTime() - completedAt >= kRewardPaid) break;
        // The limit covers the payout and the wait for late shots too: with 120 s allowed, a shot
        // at 130 s ends as NotResting even after a completed run.
        if (since > setup.maxSeconds) {
            out.status = RunOutcome::Status::NotResting;
            return out;
        }
    }
    out.status = RunOutcome::Status::Done;
    out.sessionSeconds = Time::GameTime();
    out.doll = Game::DollName();
    out.vehicle = Game::VehicleName();
    if (const ScorePanel* panel = game->ScorePanel()) {
        out.score = panel->Score();
        out.subtotals = panel->Scores();
    }
    out.coinsEarned = game->CoinsEarned();
    out.goalIndexAfter = App::UserData().GoalIndex.Value();
    out.goalReached = game->GoalReached();
    out.run = game->CollectResults();
    out.hazards = HazardStats::Current();
    out.spawnedIds = Level::SpawnIds();
    return out;
}

}  // namespace rt
