#pragma once
// One run in the real play scene without a window: START pressed and released at a given power,
// frames of 1/60 s until the end screen has paid out. The command line's runner and the run
// benchmark share it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/RunResults.h"
#include "gameplay/ScorePanel.h"
#include "hazards/HazardStats.h"

namespace rt {

struct RunSetup {
    std::string level;
    std::string doll;  // empty: the current choice
    int pose = 0;
    std::vector<std::string> props;  // one per prop spot, empty for none
    float power = 1;
    unsigned seed = 1;
    std::vector<std::pair<float, std::string>> shots;  // game seconds after the launch, PNG file
    float maxSeconds = 120;
    std::string vehicle;  // empty or "None": none
    // Manual mode: GAS is pressed gasAt[0] seconds after the scene came in (which launches the run)
    // and released gasAt[1] seconds after the launch; BRAKE is pressed brakeAt seconds after it.
    bool manual = false;
    std::vector<float> gasAt;
    std::optional<float> brakeAt;
};

struct RunOutcome {
    enum class Status { Done, SceneFailed, NoCharacter, NotResting, ShotFailed };
    Status status = Status::SceneFailed;
    std::string doll;
    std::string vehicle;  // empty when none
    bool letGo = false;   // the character let go of its vehicle (or had none)
    int score = 0;
    ScorePanel::ScoreMap subtotals{};
    int coinsEarned = 0;
    int goalIndexBefore = 0;
    int goalIndexAfter = 0;
    bool goalReached = false;
    RunResults run;
    float topSpeed = 0;  // as the speed statistic counts it: twice spine1's speed, rounded
    double simulatedSeconds = 0;  // from the launch to the end of the countdown
    double sessionSeconds = 0;    // game time of the whole session, scene start to payout
    HazardStats hazards;
    std::vector<std::vector<int>> spawnedIds;  // per spawner of the level
};

// The application state must be up (App::Init); screenshots need a headless window and the renderer.
RunOutcome PlayOneRun(const RunSetup& setup);
// Prop spots of a level template, counted as the level counts them when it wakes up.
int PropSpotCount(const std::string& level);

}  // namespace rt
