/*
 * Plays one run from command-line options and prints its figures as JSON. RunPlay first checks
 * names and combinations against App's lists, then fills a RunSetup, prepares screen size and
 * sound, and hands it to PlayOneRun; a finished run may be saved as a replay before the figures
 * are printed. Messages written here go to stderr, apart from the figures on stdout. The exit code
 * is 2 for a request that cannot be played, 3 for a run that does not end in time, and 1 for other
 * failures.
 */
#include "main/PlayRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "app/CorrectName.h"
#include "editor/CustomLevelsManager.h"
#include "gameplay/HeadlessRun.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "replay/ReplayManager.h"

namespace rt {
namespace {

constexpr unsigned kDefaultSeed = 1;
// Indexed by score type and used as JSON keys, so the order has to follow the enum's and a new
// type needs a name here; a missing one would be a null pointer.
const char* const kScoreNames[SCORE_TYPE_COUNT] = {"Regular", "BoneBreak", "Dismembered", "VehicleBreak", "Air", "Flip"};

bool Known(const std::string& what, const std::string& name, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "ragtumble: unknown %s '%s'; the %ss are: %s\n", what.c_str(), name.c_str(), what.c_str(),
                 list.c_str());
    return false;
}

// A custom level is played by its stored file, as the custom levels screen would start it.
std::shared_ptr<CustomLevel> LoadStoredCustomLevel(const std::string& name) {
    // Tested apart from loading, so an absent level and one that cannot be read get different
    // messages.
    if (!CustomLevelsManager::CheckLevelExist(name)) {
        std::fprintf(stderr, "ragtumble: no custom level '%s' in %s\n", name.c_str(), CustomLevelsManager::Folder().c_str());
        return nullptr;
    }
    // Both names go through CorrectName, so the match is on the corrected form. The level is moved
    // out because the loaded list is not used again.
    for (CustomLevel& level : CustomLevelsManager::LoadLevels().levels)
        if (CorrectName(level.Name) == CorrectName(name)) return std::make_shared<CustomLevel>(std::move(level));
    std::fprintf(stderr, "ragtumble: the custom level '%s' cannot be read\n", name.c_str());
    return nullptr;
}

}  // namespace

int RunPlay(const Options& o) {
    const PlayOptions& p = o.play;
    // Taken before App::Init, so wall_seconds includes start-up and loading.
    const auto wallStart = std::chrono::steady_clock::now();
    App::Init();
    if (!p.customLevel.empty()) {
        auto level = LoadStoredCustomLevel(p.customLevel);
        if (!level) return 2;
        if (!level->IsValid) {
            std::fprintf(stderr, "ragtumble: the custom level '%s' has overlapping items and cannot be played\n",
                         p.customLevel.c_str());
            return 2;
        }
        App::CustomLevel() = std::move(level);
    } else if (!Known("level", p.level, App::LevelNames())) {
        return 2;
    }
    if (!p.doll.empty() && !Known("character", p.doll, App::DollNames())) return 2;
    if (!p.vehicle.empty() && !Known("vehicle", p.vehicle, App::VehicleNames())) return 2;
    // Checked before the run, so a name that leaves nothing to save under doesn't cost a whole
    // run.
    if (!p.saveReplay.empty() && CorrectName(p.saveReplay).empty()) {
        std::fprintf(stderr, "ragtumble: --save-replay needs a name with letters or digits\n");
        return 2;
    }
    if (p.manual && (p.vehicle.empty() || p.vehicle == "None")) {
        std::fprintf(stderr, "ragtumble: --manual drives a vehicle: give one with --vehicle\n");
        return 2;
    }
    RunSetup setup;
    setup.level = p.level;
    setup.doll = p.doll;
    setup.pose = p.pose.value_or(0);
    setup.power = p.power;
    setup.seed = p.seed.value_or(kDefaultSeed);
    setup.shots = p.shots;
    setup.maxSeconds = p.maxSeconds;
    setup.vehicle = p.vehicle;
    setup.manual = p.manual;
    setup.gasAt = p.gasAt;
    setup.brakeAt = p.brakeAt;
    // A custom level counts as having no prop spots, so any --prop is refused with it.
    const int spots = p.customLevel.empty() ? PropSpotCount(p.level) : 0;
    // One entry per spot, empty for no prop. With 3 spots, "--prop 1=X" gives empty, X, empty; a
    // spot named twice keeps the last name.
    setup.props.assign(spots, "");
    for (const auto& [spot, name] : p.props) {
        if (spot >= spots) {
            std::fprintf(stderr, "ragtumble: '%s' has %d prop spots (0..%d), not spot %d\n", p.level.c_str(), spots,
                         spots - 1, spot);
            return 2;
        }
        if (!Known("prop", name, App::PropNames())) return 2;
        setup.props[spot] = name;
    }
    // Nothing is drawn unless a screenshot is asked for.
    if (!setup.shots.empty() && !Window::OpenHeadless(1520, 720)) return 1;
    Input::SetScreenSize(1520, 720);
    Audio::SetPreferredOutput(AudioOutput::Loopback);

    const RunOutcome r = PlayOneRun(setup);
    // Only Done goes on to the report. SceneFailed adds no message of its own.
    switch (r.status) {
        case RunOutcome::Status::Done: break;
        case RunOutcome::Status::NotResting:
            std::fprintf(stderr, "ragtumble: the run did not come to rest within %g seconds\n", p.maxSeconds);
            return 3;
        case RunOutcome::Status::NoCharacter:
            std::fprintf(stderr, "ragtumble: the play scene has no character to launch\n");
            return 1;
        case RunOutcome::Status::ShotFailed:
            std::fprintf(stderr, "ragtumble: a screenshot could not be written\n");
            return 1;
        case RunOutcome::Status::SceneFailed: return 1;
    }
    if (!p.saveReplay.empty()) {
        // A failed save ends with 1 before any figures are printed.
        if (!App::Replay() || !ReplayManager::SaveReplay(p.saveReplay, *App::Replay(), App::ReplayData().get())) {
            std::fprintf(stderr, "ragtumble: the replay could not be saved as '%s'\n", p.saveReplay.c_str());
            return 1;
        }
    }
    // ordered_json writes keys in the order they are added, where the plain json type would sort
    // them.
    nlohmann::ordered_json out;
    out["level"] = p.customLevel.empty() ? p.level : "Custom" + CorrectName(p.customLevel);
    out["doll"] = r.doll;
    out["vehicle"] = r.vehicle.empty() ? "None" : r.vehicle;
    out["power"] = p.power;
    out["score"] = r.score;
    nlohmann::ordered_json sub = nlohmann::ordered_json::object();
    for (int i = 0; i < SCORE_TYPE_COUNT; ++i) sub[kScoreNames[i]] = r.subtotals[i];
    out["subtotals"] = sub;
    out["coins_earned"] = r.coinsEarned;
    out["goal_index_before"] = r.goalIndexBefore;
    out["goal_index_after"] = r.goalIndexAfter;
    out["goal_reached"] = r.goalReached;
    out["air_time"] = r.run.airTime;
    out["flips"] = r.run.flips;
    out["bone_breaks"] = r.run.boneBreaks;
    out["torn_parts"] = r.run.tornParts.size();
    out["vehicle_parts_broken"] = r.run.brokenVehicleParts;
    out["let_go"] = r.letGo;
    out["meters"] = r.run.meters;
    out["top_speed"] = r.topSpeed;
    out["saw_hits"] = r.hazards.sawHits;
    out["arrow_hits"] = r.hazards.arrowHits;
    out["tnt_blown"] = r.hazards.tntBlown;
    out["spawned_ids"] = r.spawnedIds;
    out["simulated_seconds"] = r.simulatedSeconds;
    out["wall_seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // dump() without an indent writes the whole object on one line.
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace rt
