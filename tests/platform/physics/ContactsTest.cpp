/*
 * Checks which contact and trigger callbacks objects get, how often and with what data, and how
 * layers and materials shape the contacts. Most tests attach a CallbackLog, which records calls on
 * its object, then advance with Steps and read the log, so it has to be attached before the event
 * of interest. Counts are totals since then, which is why a second event is expected as 2. Logs
 * belong to their objects and must be read before those are destroyed.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace rt::test {

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, ImpactReportsItsRelativeSpeedAndPoints) {
    // Speeds from a throw at a wall, and from a fall.
    for (float speed : {4.0f, 12.0f, 25.0f}) {
        // The wall's near face is at 2.5 and the ball's front at 0.25. Even at 4 m/s the 2.25 m
        // take about 28 of the 50 steps.
        GameObject* wall = Box("wall", {3, 0, 0}, {1, 4, 4}, 0);
        GameObject* ball = Box("ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        Body(ball).SetUseGravity(false);
        Body(ball).SetVelocity({speed, 0, 0});
        auto& log = ball->AddComponent<CallbackLog>();
        auto& wallLog = wall->AddComponent<CallbackLog>();
        Steps(50);
        ASSERT_EQ(log.Count("CollisionEnter"), 1) << speed;
        // This refers to an entry inside the ball's log, so it may be used only until the ball is
        // destroyed at the end of the pass.
        const Collision& c = log.First("CollisionEnter")->collision;
        EXPECT_NEAR(c.relativeVelocity.Magnitude(), speed, speed * 0.05f);
        // Relative velocity is the other side's minus one's own: 0 - speed for the ball, and
        // +speed for the wall below.
        EXPECT_LT(c.relativeVelocity.x, 0) << "the wall as seen from the ball comes at it";
        EXPECT_EQ(c.gameObject, wall);
        EXPECT_EQ(c.rigidbody, nullptr);
        ASSERT_FALSE(c.contacts.empty());
        for (const ContactPoint& p : c.contacts) {
            EXPECT_NEAR(p.point.x, 2.5f, speed * 0.02f) << "on the wall's face, within a step's travel";
            EXPECT_NEAR(p.normal.x, -1, 1e-3f) << "from the wall towards the ball";
            EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
        }
        ASSERT_EQ(wallLog.Count("CollisionEnter"), 1) << "both sides hear of it";
        const Collision& w = wallLog.First("CollisionEnter")->collision;
        EXPECT_EQ(w.rigidbody, &Body(ball));
        EXPECT_NEAR(w.contacts[0].normal.x, 1, 1e-3f);
        EXPECT_NEAR(w.relativeVelocity.x, speed, speed * 0.05f);
        // Both go, and a step runs, so that the next speed starts in an empty space at the same
        // coordinates.
        Destroy(wall);
        Destroy(ball);
        Steps(1);
    }
    Ground();
    GameObject* box = Box("dropped", {0, 5.5f, 0}, {1, 1, 1});
    auto& log = box->AddComponent<CallbackLog>();
    Steps(100);
    ASSERT_GE(log.Count("CollisionEnter"), 1);
    // The bottom face falls 5 m, which gives sqrt(2 * 9.81 * 5), about 9.9 m/s. The sign is
    // positive because the ground comes up as seen from the box.
    EXPECT_NEAR(log.First("CollisionEnter")->collision.relativeVelocity.y, std::sqrt(2 * 9.81f * 5), 0.05f * 9.9f);
    EXPECT_GE(log.First("CollisionEnter")->collision.contacts.size(), 2u) << "a face lands on several points";
}

TEST_F(PhysicsContacts, EnterStayExitOnceEachOnBothObjects) {
    Ground();
    // Starting 0.1 m above the ground puts the first touch after both logs are attached. The fall
    // takes about 7 steps and leaves over 20 for CollisionStay.
    GameObject* box = Box("box", {0, 0.6f, 0}, {1, 1, 1});
    auto& boxLog = box->AddComponent<CallbackLog>();
    auto& groundLog = GameObject::Find("ground")->AddComponent<CallbackLog>();
    Steps(30);
    EXPECT_EQ(boxLog.Count("CollisionEnter"), 1);
    EXPECT_GT(boxLog.Count("CollisionStay"), 20);
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog.entries.front().other, "box");
    Body(box).SetVelocity({0, 8, 0});
    // 0.2 s after the kick at 8 m/s the box is still rising, so it cannot land and add a second
    // Enter.
    Steps(10);
    EXPECT_EQ(boxLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    // The exit must be the last word: no Stay may follow it.
    EXPECT_EQ(boxLog.entries.back().what, "CollisionExit");
}

TEST_F(PhysicsContacts, CompoundChildrenReportOnTheirObjectAndTheBodys) {
    Ground();
    GameObject* root = Make("car", {0, 1, 0});
    root->AddComponent<Rigidbody>();
    auto& rootLog = root->AddComponent<CallbackLog>();
    // The wheel reaches down to 0.4 and the shell only to 1.0, so the wheel strikes the ground
    // first. The root has a body but no collider of its own.
    GameObject* wheel = Make("wheel", {0.5f, 0.7f, 0}, root);
    wheel->AddComponent<SphereCollider>().SetRadius(0.3f);
    auto& wheelLog = wheel->AddComponent<CallbackLog>();
    GameObject* body = Make("shell", {0, 1.2f, 0}, root);
    body->AddComponent<BoxCollider>().SetSize({2, 0.4f, 1});
    Steps(60);
    EXPECT_GE(wheelLog.Count("CollisionEnter"), 1);
    EXPECT_GE(rootLog.Count("CollisionEnter"), 1) << "the body's object hears of its child colliders";
    // The contact names the child's collider, not the body, so a listener can tell which part was
    // hit.
    EXPECT_EQ(wheelLog.First("CollisionEnter")->collision.contacts[0].thisCollider, wheel->GetComponent<Collider>());
}

TEST_F(PhysicsContacts, TriggersReportEnterAndExitOnceEach) {
    GameObject* zone = Make("zone", {0, 0, 0});
    auto& trigger = zone->AddComponent<BoxCollider>();
    trigger.SetSize({2, 2, 2});
    trigger.SetIsTrigger(true);
    auto& zoneLog = zone->AddComponent<CallbackLog>();
    GameObject* ball = Box("ball", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({5, 0, 0});
    auto& ballLog = ball->AddComponent<CallbackLog>();
    // The ball touches the zone from x = -1.25 to 1.25, about 25 steps at 5 m/s, and ends near x =
    // 7, clear of both the zone and the place it is moved to next.
    Steps(100);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
    EXPECT_GT(zoneLog.Count("TriggerStay"), 5);
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog.Count("TriggerExit"), 1);
    EXPECT_EQ(ballLog.First("TriggerEnter")->other, "zone");
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 0);
    EXPECT_NEAR(Body(ball).Velocity().x, 5, 1e-4f) << "a trigger never pushes";

    // A trigger moved by hand over a resting body, and triggers overlapping triggers.
    GameObject* other = Make("other", {10, 0, 0});
    auto& t2 = other->AddComponent<SphereCollider>();
    t2.SetIsTrigger(true);
    Steps(1);
    zone->GetTransform().SetPosition({10, 0, 0});
    Steps(2);
    // The ball's pass was the first Enter, so this is the second. Neither of these two triggers
    // has a Rigidbody.
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(zoneLog.entries.back().other, "other");
}

TEST_F(PhysicsContacts, LeavingTheWorldEndsContactsWithAnExit) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    auto& log = GameObject::Find("ground")->AddComponent<CallbackLog>();
    Steps(10);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step runs between switching the collider off and this check, so the exit has to be sent
    // from within SetEnabled. The later steps must not send it again.
    EXPECT_EQ(log.Count("CollisionExit"), 1) << "at once, while the other collider still exists";
    Steps(5);
    EXPECT_EQ(log.Count("CollisionExit"), 1);

    GameObject* box2 = Box("box2", {3, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    Destroy(box2);
    Steps(1);
    EXPECT_EQ(log.Count("CollisionExit"), 2) << "destroyed: the exit comes while it is being destroyed";
}

TEST_F(PhysicsContacts, CallbacksMayDestroyAndSwitchOffAnything) {
    Ground();
    std::vector<GameObject*> boxes;
    // The boxes stand 0.5 m apart and are all 0.1 m up, so they land together and one step has
    // several contacts to report while the callback changes the world.
    for (int i = 0; i < 6; ++i) boxes.push_back(Box("box" + std::to_string(i), {i * 1.5f, 0.6f, 0}, {1, 1, 1}));
    GameObject* ground = GameObject::Find("ground");
    auto& log = ground->AddComponent<CallbackLog>();
    int calls = 0;
    log.onEvent = [&](const std::string& what, const Collision* c) {
        // The name check also keeps the boxes made below out: they land as well, and std::stoi
        // would throw on what is left of "made".
        if (what != "CollisionEnter" || c->gameObject->Name().rfind("box", 0) != 0) return;
        ++calls;
        // Destroy this one, switch off the next, and make a new body.
        Destroy(c->gameObject);
        // This needs the object to outlive Destroy until the callback returns, as its name is read
        // after that call.
        const int i = std::stoi(c->gameObject->Name().substr(3));
        if (i + 1 < 6)
            if (auto* next = boxes[i + 1]->GetComponent<Collider>()) next->SetEnabled(false);
        Box("made", {i * 1.5f, 5, 0}, {0.5f, 0.5f, 0.5f});
    };
    Steps(20);
    // Not 6, because each call switches off the next box, which may then never report its own
    // landing.
    EXPECT_GE(calls, 1);
    // 2 s more let the new boxes fall from 5 m and land, so the callback also meets bodies that
    // were created during a callback.
    Steps(100);
    EXPECT_TRUE(true) << "no crash";
    EXPECT_NE(GameObject::Find("made"), nullptr);
}

TEST_F(PhysicsContacts, LayerMatrixAndJoinedBodiesDecideWhoTouches) {
    const int doll = Layers::NameToLayer("Doll");
    ASSERT_GE(doll, 0);
    ASSERT_TRUE(Physics::GetIgnoreLayerCollision(doll, doll)) << "from ProjectSettings/Physics.json";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(doll, 0));
    Ground();
    GameObject* a = Box("a", {0, 0.5f, 0}, {1, 1, 1});
    GameObject* b = Box("b", {0, 3, 0}, {1, 1, 1});
    a->SetLayer(doll);
    b->SetLayer(doll);
    Steps(100);
    EXPECT_NEAR(b->GetTransform().Position().y, 0.5f, 0.05f) << "passed through a to the ground";

    // The matrix can change at run time.
    Physics::IgnoreLayerCollision(doll, doll, false);
    // Box b is lifted out first: it was lying inside a, and with the pair switched on there the
    // two would be forced apart instead of landing.
    b->GetTransform().SetPosition({0, 3, 0});
    Steps(100);
    EXPECT_NEAR(b->GetTransform().Position().y, 1.5f, 0.05f) << "lands on a";
    // The matrix is changed through a static call, not through an object of this test, so the
    // project's setting is put back.
    Physics::IgnoreLayerCollision(doll, doll, true);

    // A layer changed at run time counts from the next step.
    GameObject* c = Box("c", {5, 0.5f, 0}, {1, 1, 1});
    GameObject* d = Box("d", {5, 3, 0}, {1, 1, 1});
    // Only c is on the layer so far. The pair of that layer with layer 0 still collides, so d
    // stops on top of c.
    c->SetLayer(doll);
    Steps(100);
    EXPECT_NEAR(d->GetTransform().Position().y, 1.5f, 0.05f);
    d->SetLayer(doll);
    // The contact that holds d up has to end by itself, although neither box has been moved.
    Steps(100);
    EXPECT_NEAR(d->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsContacts, MaterialsBounceAndSlide) {
    Ground();
    // Returns the greatest height the ball's centre reaches after it first moves upwards, or 0 if
    // it never does.
    auto drop = [&](float bounciness) {
        GameObject* ball = Make("ball", {0, 3, 0});
        ball->AddComponent<Rigidbody>();
        auto& s = ball->AddComponent<SphereCollider>();
        s.SetMaterial({0.6f, 0.6f, bounciness});
        float top = 0;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            const float y = ball->GetTransform().Position().y;
            if (Body(ball).Velocity().y > 0) landed = true;
            // Without waiting for the landing, the starting height of 3 would win every time.
            if (landed) top = std::max(top, y);
        }
        Destroy(ball);
        Steps(1);
        return top;
    };
    const float dead = drop(0), lively = drop(1);
    // A centre at rest is at 0.5, so this allows less than 0.1 m of bounce.
    EXPECT_LT(dead, 0.6f);
    // Bounciness 0.5 (the average with the ground's 0): back up to a quarter of its 2.5 m fall.
    EXPECT_NEAR(lively, 0.5f + 2.5f * 0.25f, 0.1f);

    // Slides further on ice: the friction is the average of the two surfaces.
    auto slide = [&](float friction) {
        GameObject* box = Box("slider", {0, 0.5f, 0}, {1, 1, 1});
        box->GetComponent<BoxCollider>()->SetMaterial({friction, friction, 0});
        // The box settles first, so that the slide starts from steady contact with the ground.
        Steps(5);
        Body(box).SetVelocity({5, 0, 0});
        Steps(150);
        const float x = box->GetTransform().Position().x;
        Destroy(box);
        Steps(1);
        return x;
    };
    // The order in which the two slides run does not matter: each removes its box and steps once
    // before it returns.
    EXPECT_GT(slide(0), slide(1) + 1);
}

}  // namespace rt::test
