// The ragdoll's own rules on a small fixture character: creation, rest and move, air and flips,
// the behaviour choice and its springs.
#include "DollFixture.h"

#include <cmath>

#include "app/App.h"
#include "persistence/model/CustomLevel.h"
#include "platform/core/Log.h"

namespace rt::test {
namespace {

void SetSpeed(Doll& doll, Vector3 velocity) {
    for (auto& [name, part] : doll.Parts()) part->Body()->SetVelocity(velocity);
}

void Float(Doll& doll) {
    for (auto& [name, part] : doll.Parts()) part->Body()->SetUseGravity(false);
}

TEST_F(DollTest, CreationFlattensThePartsAndTakesTheCatalogName) {
    Doll* doll = MakeDoll();
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->Name(), "Simple");
    EXPECT_EQ(doll->GetGameObject().Name(), "Doll");
    ASSERT_EQ(doll->Parts().size(), 14u);
    for (auto& [name, part] : doll->Parts()) {
        EXPECT_EQ(part->GetTransform().Parent(), &doll->GetTransform()) << name;
        EXPECT_EQ(part->Doll(), doll);
    }
    // Positions survive the re-parenting.
    EXPECT_NEAR(doll->GetPart(Doll::FootL)->GetTransform().Position().y, 0.04f, 1e-5f);
    EXPECT_EQ(doll->TransformToFollow(), &doll->GetPart(Doll::Spine1)->GetTransform());
    EXPECT_TRUE(doll->IsAlive());
}

TEST_F(DollTest, RestAndMoveEventsAroundSpeedThree) {
    Doll* doll = MakeDoll({0, 20});
    Float(*doll);
    int ends = 0, starts = 0;
    doll->MoveEnd.Add([&] { ++ends; });
    doll->MoveStart.Add([&] { ++starts; });
    doll->ArrowEnd()->GetGameObject().SetActive(false);  // no push of its own
    doll->StartSimulate(0);
    struct Case {
        float speed;
        int ends, starts;
    };
    // At rest from the start: MoveEnd at the first step; 3 itself counts as moving.
    for (const Case c : {Case{0, 1, 0}, Case{2.99f, 1, 0}, Case{3, 1, 1}, Case{8, 1, 1}, Case{2.5f, 2, 1}, Case{3.5f, 2, 2}}) {
        SetSpeed(*doll, {c.speed, 0, 0});
        Steps(1);
        EXPECT_EQ(ends, c.ends) << c.speed;
        EXPECT_EQ(starts, c.starts) << c.speed;
    }
}

TEST_F(DollTest, AirIntervalsScoreAndRestartAfterLanding) {
    MakeController();
    GroundBox({0, -0.5f}, {40, 1});
    Doll* doll = MakeDoll({0, 6});
    Float(*doll);
    doll->ArrowEnd()->GetGameObject().SetActive(false);
    doll->StartSimulate(0);
    Steps(80);  // 1.6 s
    ASSERT_EQ(panel->entries.size(), 3u);
    const std::vector<std::pair<int, std::string>> want{{100, "air"}, {200, "air x2"}, {300, "air x3"}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(panel->entries[i].amount, want[i].first);
        EXPECT_EQ(panel->entries[i].desc, want[i].second);
        EXPECT_EQ(panel->entries[i].type, ScoreType::Air);
    }
    EXPECT_NEAR(doll->TotalAirTime(), 1.6f, 0.021f);

    // Down onto the ground: no air while lying there.
    for (auto& [name, part] : doll->Parts()) part->Body()->SetUseGravity(true);
    for (int i = 0; i < 200 && !doll->IsGrounded(); ++i) Steps(1);
    ASSERT_TRUE(doll->IsGrounded());
    Steps(50);
    panel->entries.clear();
    // Thrown up again: the count starts over.
    Float(*doll);
    SetSpeed(*doll, {0, 6, 0});
    Steps(30);
    ASSERT_FALSE(doll->IsGrounded());
    ASSERT_EQ(panel->entries.size(), 1u);
    EXPECT_EQ(panel->entries[0].amount, 100);
    EXPECT_EQ(panel->entries[0].desc, "air");
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

TEST_F(DollTest, TopSpeedCountsOutsideCustomLevelsOnly) {
    MakeController();
    for (const bool custom : {true, false}) {
        UserData::SetStatistics(StatisticsName::MaxSpeed, 0);
        App::CustomLevel() = custom ? std::make_shared<CustomLevel>() : nullptr;
        Doll* doll = MakeDoll({custom ? 0.0f : 30.0f, 20});
        for (auto& [name, part] : doll->Parts()) part->Body()->SetUseGravity(false);
        doll->ArrowEnd()->GetGameObject().SetActive(false);
        doll->StartSimulate(0);
        for (auto& [name, part] : doll->Parts()) part->Body()->SetVelocity({6.3f, 0, 0});
        Steps(1);
        // Twice the speed, to the nearest whole number.
        EXPECT_EQ(UserData::GetStatistics(StatisticsName::MaxSpeed), custom ? 0 : 13) << custom;
    }
    App::CustomLevel() = nullptr;
}

}  // namespace
}  // namespace rt::test
