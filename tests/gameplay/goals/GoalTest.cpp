/*
 * Builds goals directly and checks the description each one makes of its kind, amount, body region
 * and one-run flag. The first test uses the language that a reset of Sl leaves current, the second
 * a small Russian one that it registers itself. Languages are shared state, so the fixture resets
 * them on both sides of a test; otherwise the added language could leak into the next one.
 */
#include <gtest/gtest.h>

#include "gameplay/goals/Goal.h"
#include "localization/Sl.h"

namespace rt {
namespace {

class GoalTest : public ::testing::Test {
protected:
    void SetUp() override { Sl::Reset(); }
    void TearDown() override { Sl::Reset(); }
};

TEST_F(GoalTest, DescriptionFollowsTheGoalKind) {
    using T = GoalType;
    const struct {
        GoalType type;
        int amount;
        bool once;
        const char* additional;
        // The Velocity row passes false and still expects the one-run ending, because for that
        // kind the flag given to the constructor does not decide.
        const char* expected;
    } cases[] = {
        {T::Score, 2000, true, "", "得分 2000 分 一次性"},
        {T::Score, 10000, false, "", "得分 10000 分"},
        {T::Bones, 5, true, "", "破坏 骨头 5 次 一次性"},
        {T::Bones, 20, false, "Leg", "破坏 腿部 20 次"},
        {T::Bones, 2, true, "Arm", "破坏 手臂 2 次 一次性"},
        {T::Bones, 1, true, "Spine", "破坏 脊椎 1 次 一次性"},
        {T::Bones, 40, false, "Head", "破坏 头部 40 次"},
        {T::Flips, 1, true, "", "完成 1 次翻转 一次性"},
        {T::Air, 5, false, "", "保持在空中 5 秒"},
        {T::VehicleParts, 3, true, "", "破坏 3 个载具部件 一次性"},
        {T::ScoreWithoutVehicle, 10000, false, "", "得分 10000 分 不使用载具"},
        {T::Velocity, 20, false, "", "达到20公里/小时 一次性"},
        {T::TNT, 1, true, "", "引爆1TNT 一次性"},
        {T::TNT, 55, false, "", "引爆55TNT"},
        {T::Arrows, 10, false, "", "被箭射中 10 次"},
        {T::Saws, 1, true, "", "被锯子击中 1 次 一次性"},
        {T::ScoreAlive, 1000, true, "", "得分 1000 分 头部不骨折 一次性"},
        {T::Meters, 300, false, "", "移动 300 米"},
    };
    for (const auto& c : cases) {
        const Goal goal(110, c.type, c.amount, c.once, c.additional);
        EXPECT_EQ(goal.Description(), c.expected) << GoalTypeName(c.type) << " " << c.amount;
    }
    EXPECT_TRUE(Goal(110, T::Velocity, 20, false, "").InOneDismount()) << "top speed is always one run";
}

TEST_F(GoalTest, DescriptionUsesTheLanguageCurrentWhenBuiltAndTheNumberForm) {
    SlLanguage ru("ru", "Russian");
    ru.SetValue("GoalScore", "Nabrat");
    // The word forms are chosen by number: 21 takes the second entry, ochko, and 22 the third,
    // ochka.
    ru.SetValue("NPoints", "ochkov,ochko,ochka");
    ru.SetValue("GoalOnce", "za raz");
    Sl::AddLanguage(ru);
    Sl::ChangeLanguage("ru");
    const Goal few(110, GoalType::Score, 22, true, "");
    const Goal one(110, GoalType::Score, 21, false, "");
    // The language changes after both goals are built and before their texts are read. A
    // description that was looked up on reading would follow the new language and fail here.
    Sl::ChangeLanguage("en");
    EXPECT_EQ(few.Description(), "Nabrat 22 ochka za raz");
    EXPECT_EQ(one.Description(), "Nabrat 21 ochko");
}

}  // namespace
}  // namespace rt
