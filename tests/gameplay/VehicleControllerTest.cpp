// The play scene with a vehicle: its own poses, the launch that starts it, and GAS and BRAKE as its
// throttle in manual mode.
#include "PlayScene.h"
#include "ragdoll/Doll.h"
#include "ragdoll/Vehicle.h"
#include "ui/WindowType.h"

namespace rt::test {
namespace {

using VehicleController = PlayScene;

TEST_F(VehicleController, AVehicleBringsItsPosesAndNoneTakesThemAway) {
    Game& game = Load();
    // The count without a vehicle is measured rather than written down, so the last check still
    // holds when the number of poses on foot changes.
    const int onFoot = game.PoseCount();
    game.SelectWindowElement(WindowType::Vehicles, "Jeep");
    ASSERT_NE(game.Vehicle(), nullptr);
    EXPECT_EQ(game.PoseCount(), static_cast<int>(game.Vehicle()->Poses().size()));
    EXPECT_GE(game.PoseCount(), 3);
    Frames(2);
    EXPECT_GT(game.Doll()->TransformToFollow()->Position().y, 6) << "seated in the Jeep, above the platform";
    game.SelectWindowElement(WindowType::Vehicles, "None");
    Frames(2);
    EXPECT_EQ(game.Vehicle(), nullptr);
    EXPECT_EQ(game.PoseCount(), onFoot);
}

TEST_F(VehicleController, StartSetsTheVehicleGoingWithTheLaunchPower) {
    // The vehicle is named before the scene loads, so it is there from the start; the Jeep test
    // above swaps vehicles in a scene that is already running.
    Game::SetVehicleName("Truck");
    Game& game = Load();
    ASSERT_NE(game.Vehicle(), nullptr);
    game.StartSimulation(0.5f);
    EXPECT_EQ(game.Vehicle()->DismountPower, 0.5f);
    EXPECT_FALSE(game.Vehicle()->IsManualMode());
    EXPECT_FALSE(game.Vehicle()->TorquedWheels().empty());
    EXPECT_TRUE(game.Doll()->IsHoldVehicle()) << "the driver grips the cab";
}

TEST_F(VehicleController, ManualGasLaunchesThenGasAndBrakeSetTheThrottle) {
    Game::SetVehicleName("Jeep");
    Game::SetManualMode(true);
    Game& game = Load();
    Vehicle& jeep = *game.Vehicle();
    // No StartSimulation call is made here: in manual mode the GAS press itself has to start the
    // run.
    game.GasDown();
    ASSERT_TRUE(game.IsRunStarted()) << "the first press of GAS launches at full power";
    EXPECT_TRUE(jeep.IsManualMode());
    struct Step {
        void (Game::*press)();
        float throttle;
    };
    // GAS is still held from the launch, so the steps begin by releasing it. A release brings the
    // throttle to 0, BRAKE gives -1 and GAS gives 1. GasDown comes last on purpose: it leaves the
    // throttle at 1, so the check after DollOnBreakHolders has a value that must drop to 0.
    for (const Step s : {Step{&Game::GasUp, 0}, Step{&Game::BrakeDown, -1}, Step{&Game::BrakeUp, 0},
                         Step{&Game::GasDown, 1}}) {
        (game.*s.press)();
        EXPECT_EQ(jeep.DismountPower, s.throttle);
    }
    game.DollOnBreakHolders();
    EXPECT_EQ(jeep.DismountPower, 0) << "letting go of the vehicle lets go of the gas";
}

}  // namespace
}  // namespace rt::test
