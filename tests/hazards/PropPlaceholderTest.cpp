// Prop spots pop in and out with their marker and pass taps to their level; walkable props take
// the ground colour.
#include <gtest/gtest.h>

#include "app/App.h"
#include "gameplay/Level.h"
#include "hazards/Prop.h"
#include "hazards/PropPlaceholder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/Ground.h"

namespace rt {
namespace {

class PropSpots : public ::testing::Test {
protected:
    void SetUp() override { engine.NewEmptyScene("Props"); }
    // The marker is created before the component, so the spot has its child from the start. Its
    // scale of 2 differs from the usual 1, which lets the tests tell a return to the authored size
    // from a plain reset to one.
    PropPlaceholder& Spot(GameObject* level) {
        GameObject* spot = GameObject::Create("spot", level);
        GameObject::Create("marker", spot)->GetTransform().SetLocalScale({2, 2, 1});
        return spot->AddComponent<PropPlaceholder>();
    }
    Engine engine;
};

TEST_F(PropSpots, ShowGrowsTheMarkerBackAndHideSwitchesTheSpotOff) {
    GameObject* levelObject = GameObject::Create("Level");
    PropPlaceholder& spot = Spot(levelObject);
    Transform& marker = *spot.GetTransform().GetChild(0);
    spot.Hide();
    engine.RunFrames(30);  // 0.5 s: past the 0.35 s shrink
    EXPECT_FALSE(spot.GetGameObject().ActiveSelf());
    EXPECT_EQ(marker.LocalScale(), Vector3::Zero());

    // Show has to switch the object on at once, while the marker stays at zero until the delay is
    // over.
    spot.Show();
    EXPECT_TRUE(spot.GetGameObject().ActiveSelf());
    EXPECT_EQ(marker.LocalScale(), Vector3::Zero());
    engine.RunFrames(6);  // 0.1 s: still waiting out the delay
    EXPECT_EQ(marker.LocalScale(), Vector3::Zero());
    // Together with the 6 frames above this is 46 frames, about 0.77 s after Show, enough for the
    // delay and the growth.
    engine.RunFrames(40);
    EXPECT_NEAR(marker.LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(marker.LocalScale().y, 2, 1e-4f);
}

TEST_F(PropSpots, ATapReachesTheLevelWithTheSpot) {
    GameObject* levelObject = GameObject::Create("Level");
    Level& level = levelObject->AddComponent<Level>();
    PropPlaceholder& spot = Spot(levelObject);
    // Index 2 rather than 0, so an index that was not stored would be noticed.
    spot.Init(&level, 2);
    PropPlaceholder* tapped = nullptr;
    level.PropPlaceholderClick.Add([&](PropPlaceholder& p) { tapped = &p; });
    PointerEventData tap;
    spot.OnPointerClick(tap);
    // A fatal check, because the lines below follow the pointer, which stays null when the handler
    // is not called.
    ASSERT_EQ(tapped, &spot);
    EXPECT_EQ(tapped->Index(), 2);
    EXPECT_EQ(tapped->Level(), &level);
}

TEST_F(PropSpots, WalkablePropsTakeALighterGroundColour) {
    App::UserData().GroundColor.Set(1);
    const Color want = App::GroundColors()[1] * 1.25f;
    const Color authored{0.2f, 0.4f, 0.6f, 1};
    for (const bool walkable : {true, false}) {
        auto root = GameObject::CreateDetached("Ramp");
        root->AddComponent<Prop>();
        GameObject* art = GameObject::Create("art", root.get());
        art->AddComponent<SpriteRenderer>().SetColor(authored);
        // The Ground sits on a sibling of the art, not on the art itself, so the prop has to look
        // through its whole tree for one and then tint sprites elsewhere in it. The pass without a
        // deck must keep the authored colour.
        if (walkable) GameObject::Create("deck", root.get())->AddComponent<Ground>();
        // The template is detached from the scene, so the colour is read from the copy, which is
        // what a scene would show.
        GameObject* copy = Instantiate(*root);
        const Color got = copy->FindChild("art")->GetComponent<SpriteRenderer>()->GetColor();
        EXPECT_EQ(got, walkable ? want : authored) << walkable;
    }
}

}  // namespace
}  // namespace rt
