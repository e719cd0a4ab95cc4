// Whole runs of every vehicle down the first level's stairs in the real play scene: each run ends with
// the rider thrown clear of his ride, and a full launch breaks the ride. The grips and layouts that give
// this are tuned in narrow windows, so a content change that loses it shows here.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/HeadlessRun.h"
#include "gameplay/PlayScene.h"
#include "platform/core/Resources.h"

namespace rt::test {

class VehicleRuns : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        App::Init();
    }
};

TEST_F(VehicleRuns, EveryRiderLeavesHisVehicleOnSimpleStairs) {
    int vehicles = 0, brokenAtFullPower = 0;
    for (const std::string& name : Resources::List("Vehicles/")) {
        if (name == "None") continue;
        ++vehicles;
        for (const float power : {0.5f, 1.0f}) {
            SCOPED_TRACE(name + (power < 1 ? " at half power" : " at full power"));
            RunSetup setup;
            setup.level = "Simple Stairs";
            setup.doll = "Simple";
            setup.vehicle = name;
            setup.power = power;
            setup.maxSeconds = 40;
            const RunOutcome r = PlayOneRun(setup);
            ASSERT_EQ(r.status, RunOutcome::Status::Done);
            EXPECT_EQ(r.vehicle, name);
            EXPECT_TRUE(r.letGo) << "the rider is still with his vehicle at the end";
            if (power == 1.0f && r.run.brokenVehicleParts > 0 && r.subtotals[static_cast<size_t>(ScoreType::VehicleBreak)] > 0)
                ++brokenAtFullPower;
        }
    }
    ASSERT_EQ(vehicles, 16);
    EXPECT_GE(brokenAtFullPower, 12) << "most full launches break the ride and score for it";
}

}  // namespace rt::test
