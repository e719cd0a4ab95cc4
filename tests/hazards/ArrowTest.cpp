/*
 * Shoots arrows in a small physics scene and checks what they pass through, what they stick to and
 * how they set off bombs. Everything lies along the x axis, with the arrow at 0, an obstacle at 3
 * and a wall at 8, so a flight reaches the wall only by passing the obstacle. Nothing moves before
 * Shoot; the tests then run frames until the arrow stops or the bomb blows, with a limit so that a
 * miss ends in a failed check and not in an endless loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "HazardScene.h"
#include "hazards/Arrow.h"
#include "hazards/Bomb.h"
#include "hazards/Saw.h"
#include "platform/core/Layers.h"
#include "ragdoll/VehicleWheel.h"

namespace rt::test {

namespace {

class Arrows : public HazardScene {
protected:
    // An arrow at the origin pointing right (it flies along its own -x).
    Arrow& MakeArrow(float speed = 20) {
        GameObject* go = Make("arrow", {0, 0, 0});
        go->GetTransform().SetEulerAngles({0, 0, 180});
        go->SetLayer(Layers::NameToLayer("Arrows"));
        go->AddComponent<BoxCollider>().SetSize({1, 0.1f, 0.1f});
        Arrow& arrow = go->AddComponent<Arrow>();
        Set(arrow, "_speed", speed);
        Set(arrow, "_breakForce", 1e6f);  // the default lets go at once under its own push
        return arrow;
    }
    GameObject* Obstacle(const std::string& name) {
        GameObject* go = Make(name, {3, 0, 0});
        // Without gravity the obstacle stays in the line of flight until the arrow arrives.
        go->AddComponent<Rigidbody>().SetUseGravity(false);
        go->AddComponent<BoxCollider>().SetSize({1, 1, 1});
        return go;
    }
    static GameObject* Wall() { return Box("wall", {8, 0, 0}, {1, 4, 1}, 0); }
};

}  // namespace

TEST_F(Arrows, PassThroughArrowsWheelsSawsAndTheirOwnLayerIntoTheWall) {
    struct Case {
        const char* what;
        bool passes;
    };
    for (const Case c : {Case{"plain", false}, Case{"arrow7", true}, Case{"saw", true}, Case{"wheel", true},
                         Case{"layer", true}}) {
        // Each case gets a scene of its own, so the Game component has to be made again and the
        // fixture's pointer renewed.
        engine.NewEmptyScene("Arrows");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        Wall();
        GameObject* obstacle = Obstacle(c.what);
        // Each variant changes one thing about the same box, be it name, component or layer, so
        // the plain box serves as the control that does stop the arrow.
        if (std::string(c.what) == "saw") obstacle->AddComponent<Saw>();
        if (std::string(c.what) == "wheel") obstacle->AddComponent<VehicleWheel>();
        if (std::string(c.what) == "layer") obstacle->SetLayer(Layers::NameToLayer("Arrows"));
        Arrow& arrow = MakeArrow();
        arrow.Shoot();
        for (int i = 0; i < 40 && arrow.IsFlying(); ++i) Frames(1);
        Steps(2);
        EXPECT_FALSE(arrow.IsFlying()) << c.what;
        const FixedJoint* joint = arrow.GetComponent<FixedJoint>();
        ASSERT_NE(joint, nullptr) << c.what;
        if (c.passes) {
            // A joint without a connected body is how the wall shows up here, while the obstacle
            // has a Rigidbody to point to. The position check below accepts x from 5.7 to 8.3,
            // well clear of the obstacle at 3.
            EXPECT_EQ(joint->ConnectedBody(), nullptr) << c.what << " stuck in the wall";
            EXPECT_NEAR(arrow.GetTransform().Position().x, 7, 1.3f) << c.what;
        } else {
            EXPECT_EQ(joint->ConnectedBody(), obstacle->GetComponent<Rigidbody>()) << c.what;
            EXPECT_GT(Body(obstacle).Velocity().x, 0.5f) << "pushed along the flight";
        }
    }
}

TEST_F(Arrows, ArrowHittingABombBlowsItAtOnceAndLeaves) {
    GameObject* target = Obstacle("bomb");
    Bomb& bomb = target->AddComponent<Bomb>();
    // The delay is made long so that an explosion right after the hit cannot be the fuse running
    // out.
    Set(bomb, "_blowDelay", 5);
    Arrow& arrow = MakeArrow();
    arrow.Shoot();
    for (int i = 0; i < 40 && !bomb.IsBlowed(); ++i) Frames(1);
    ASSERT_TRUE(bomb.IsBlowed());
    EXPECT_FALSE(target->GetComponent<BoxCollider>()->Enabled()) << "exploded, not waiting for its delay";
    // The used arrow is moved far below the scene and not destroyed, which is why it can still be
    // read here.
    EXPECT_LT(arrow.GetTransform().Position().y, -900);
    EXPECT_FALSE(arrow.IsFlying());
}

TEST_F(Arrows, ExplosiveArrowThatSticksStartsItsBombsDelay) {
    Wall();
    Arrow& arrow = MakeArrow();
    Bomb& bomb = arrow.GetGameObject().AddComponent<Bomb>();
    Set(bomb, "_blowDelay", 0.3f);
    // The arrow takes its bomb when it is made.
    GameObject& go = arrow.GetGameObject();
    // The object is fetched before this because the arrow reference must not be used once its
    // component is destroyed. The new arrow keeps the default break force, which does no harm as
    // this test looks at no joint.
    Destroy(&arrow);
    Frames(1);
    Arrow& explosive = go.AddComponent<Arrow>();
    Set(explosive, "_speed", 20);
    explosive.Shoot();
    for (int i = 0; i < 60 && explosive.IsFlying(); ++i) Frames(1);
    ASSERT_FALSE(explosive.IsFlying());
    EXPECT_TRUE(bomb.IsBlowed());
    EXPECT_TRUE(go.GetComponent<BoxCollider>()->Enabled()) << "still on its fuse";
    // 20 frames of 0.02 s make 0.4 s, past the 0.3 s fuse.
    engine.RunFrames(20, 0.02f);
    EXPECT_FALSE(go.GetComponent<BoxCollider>()->Enabled());
}

TEST_F(Arrows, WaitingArrowsStayPutAndOutsideARunNothingFlies) {
    Arrow& waiting = MakeArrow();
    Frames(10);
    EXPECT_EQ(waiting.GetTransform().Position().x, 0);
    EXPECT_FALSE(waiting.GetComponent<BoxCollider>()->Enabled());

    // Without a Game no run exists, and the same arrow that could have flown must now ignore
    // Shoot.
    Destroy(&game->GetGameObject());
    Frames(1);
    waiting.Shoot();
    Frames(10);
    EXPECT_EQ(waiting.GetTransform().Position().x, 0);
}

}  // namespace rt::test
