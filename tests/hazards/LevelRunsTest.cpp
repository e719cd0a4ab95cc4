// Whole runs in the real play scene on the hazard levels: every one ends and scores at half and full
// power, and each level's own hazard shows in the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/HeadlessRun.h"
#include "gameplay/PlayScene.h"

namespace rt::test {

namespace {

class LevelRuns : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        App::Init();
    }
    // A call without props gets one blank entry per spot, so the list handed over has as many
    // entries as the level has spots. A caller with its own list sizes it by PropSpotCount too, as
    // the Simple Stairs test below does.
    static RunOutcome Run(const std::string& level, float power, std::vector<std::string> props = {}) {
        RunSetup setup;
        setup.level = level;
        setup.doll = "Simple";
        setup.power = power;
        setup.props = props.empty() ? std::vector<std::string>(PropSpotCount(level), "") : props;
        setup.maxSeconds = 40;
        return PlayOneRun(setup);
    }
};

const std::vector<std::string> kLevels = {"Rabbit's Hole", "Big Stairs", "Big Slide Down", "Fun Fans", "Let's Dance",
                                          "Monster's Jaws", "Pinball", "Meteor Shower", "Pendulums vs Fans",
                                          "Arrows Shower", "Saws", "Choose your Path", "3 Holes", "ZigZag",
                                          "Stairs and Holes"};

}  // namespace

// Fifteen levels at two powers make 30 runs. The checks are EXPECTs that print level and power, so
// one bad run does not hide the rest.
TEST_F(LevelRuns, EveryHazardLevelEndsAndScoresAtHalfAndFullPower) {
    for (const std::string& level : kLevels)
        for (const float power : {0.5f, 1.0f}) {
            const RunOutcome r = Run(level, power);
            EXPECT_EQ(r.status, RunOutcome::Status::Done) << level << " " << power;
            EXPECT_GT(r.score, 0) << level << " " << power;
            EXPECT_GT(PropSpotCount(level), 1) << level;
        }
}

TEST_F(LevelRuns, EachLevelsHazardShowsInTheFigures) {
    // Where a run lands depends on its power: the best of three launches counts.
    auto most = [&](const std::string& level, int HazardStats::*what) {
        int best = 0;
        // The counter comes in as a pointer to member, so the same three launches can be judged by
        // any int field of HazardStats. Counts of 0, 2 and 1 give 2; no hit in any launch leaves 0
        // and fails the check below.
        for (const float power : {0.5f, 0.7f, 1.0f}) best = std::max(best, Run(level, power).hazards.*what);
        return best;
    };
    EXPECT_GT(most("Saws", &HazardStats::sawHits), 0);
    EXPECT_GT(most("Arrows Shower", &HazardStats::arrowHits), 0);
    // One crate set off by the ragdoll sets off its neighbours.
    EXPECT_GT(std::max(most("Choose your Path", &HazardStats::tntBlown), most("3 Holes", &HazardStats::tntBlown)), 1);
    const RunOutcome meteors = Run("Meteor Shower", 1);
    // Three lists of 12 ids make 36 spawns in the run, and each id must be 0, 1 or 2.
    ASSERT_EQ(meteors.spawnedIds.size(), 3u);
    for (const auto& ids : meteors.spawnedIds) {
        EXPECT_EQ(ids.size(), 12u);
        for (int id : ids) EXPECT_TRUE(id >= 0 && id < 3) << id;
    }
    EXPECT_TRUE(Run("Simple Stairs", 1).spawnedIds.empty()) << "no spawners, no record";
}

TEST_F(LevelRuns, EveryPropOnASpotOfSimpleStairsEndsItsRun) {
    const int spots = PropSpotCount("Simple Stairs");
    // With no spots the list below would be empty, Run would fall back to its blank default, and
    // the prop would go untried without a failure.
    ASSERT_GT(spots, 0);
    for (const char* prop : {"Cinder Brick Wall", "Medium Ramp", "Big Ramp", "Steam", "Arrow Turrel", "Bomb Turrel",
                             "Sticky Bomb Turrel", "Rocket Turrel", "Saw", "Speed Boost", "TNT Wall"}) {
        std::vector<std::string> props(static_cast<size_t>(spots), prop);
        const RunOutcome r = Run("Simple Stairs", 1, props);
        EXPECT_EQ(r.status, RunOutcome::Status::Done) << prop;
        EXPECT_GT(r.score, 0) << prop;
    }
}

}  // namespace rt::test
