/*
 * Compares the goals that BuildGoalSequence returns with a table of templates. The fixture builds
 * the sequence for each of its tests and traces every goal back to a template and a number within
 * it; the tests of order then work on these origins instead of the goals. Further tests pin single
 * positions, check the JSON listing and run one goal variant until it is empty. Localization is
 * shared state and the listing contains descriptions, so it is reset around each fixture test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/goals/GoalSequence.h"
#include "gameplay/goals/GoalVariant.h"
#include "localization/Sl.h"
#include "platform/core/Random.h"

namespace rt {
namespace {

// The 41 templates as the design lists them, kept apart from the game's own list so that a slip
// in either shows: target of the n-th goal = factor * n + offset.
struct Template {
    GoalType type;
    bool once;
    const char* additional;
    // joinsAfter is compared with the number of goals made when a pass begins. A value of 10
    // therefore takes effect at goal 14, because the early passes begin at 0, 7 and 14.
    int count, factor, offset, joinsAfter;
};
using T = GoalType;
const Template TEMPLATES[] = {
    {T::Score, true, "", 10, 2000, 0, 0},
    {T::Score, false, "", 10, 10000, 0, 0},
    {T::ScoreWithoutVehicle, true, "", 10, 1500, 0, 20},
    {T::ScoreWithoutVehicle, false, "", 10, 10000, 0, 20},
    {T::Air, true, "", 5, 1, 1, 0},
    {T::Air, false, "", 10, 5, 0, 0},
    {T::Flips, true, "", 5, 1, 0, 0},
    {T::Flips, false, "", 10, 3, 0, 0},
    {T::VehicleParts, true, "", 9, 1, 0, 10},
    {T::VehicleParts, false, "", 9, 10, 0, 10},
    {T::Velocity, true, "", 10, 10, 10, 0},
    {T::Bones, true, "", 10, 4, -3, 10},
    {T::Bones, false, "", 10, 20, 0, 10},
    {T::Bones, true, "Leg", 5, 2, 0, 30},
    {T::Bones, false, "Leg", 5, 20, 0, 30},
    {T::Bones, true, "Arm", 5, 2, 0, 30},
    {T::Bones, false, "Arm", 5, 20, 0, 30},
    {T::Bones, true, "Spine", 5, 1, 0, 30},
    {T::Bones, false, "Spine", 5, 20, 0, 30},
    {T::Bones, true, "Head", 5, 1, 0, 30},
    {T::Bones, false, "Head", 5, 20, 0, 30},
    {T::Score, true, "", 10, 3000, 20000, 158},
    {T::Score, false, "", 10, 30000, 100000, 158},
    {T::ScoreWithoutVehicle, true, "", 10, 1500, 15000, 158},
    {T::ScoreWithoutVehicle, false, "", 10, 10000, 100000, 158},
    {T::Air, true, "", 4, 1, 6, 180},
    {T::Air, false, "", 5, 5, 50, 158},
    {T::VehicleParts, false, "", 3, 10, 90, 160},
    {T::TNT, true, "", 10, 1, 0, 158},
    {T::TNT, false, "", 10, 5, 0, 158},
    {T::Bones, true, "", 6, 2, 38, 180},
    {T::Bones, false, "", 5, 20, 200, 160},
    {T::ScoreAlive, true, "", 10, 1000, 0, 242},
    {T::ScoreAlive, false, "", 5, 5000, 0, 242},
    {T::Arrows, true, "", 10, 1, 0, 242},
    {T::Arrows, false, "", 10, 10, 0, 242},
    {T::Saws, true, "", 10, 1, 0, 242},
    {T::Saws, false, "", 10, 10, 0, 242},
    {T::Meters, true, "", 12, 5, 40, 242},
    {T::Meters, false, "", 12, 50, 250, 242},
    {T::TNT, false, "", 10, 5, 50, 250},
};
// Must match the number of rows above, since it bounds the loops over TEMPLATES and sizes the
// per-template counters.
constexpr int TEMPLATE_COUNT = 41;

struct Origin {
    int templateIndex;
    int n;
};

// Which template and which of its goals a goal is; templates of one kind have disjoint targets.
Origin OriginOf(const Goal& goal) {
    // All matches are collected instead of stopping at the first, so that a goal fitting two
    // templates fails just as one fitting none does.
    std::vector<Origin> found;
    for (int t = 0; t < TEMPLATE_COUNT; ++t) {
        const Template& tp = TEMPLATES[t];
        // Kind, one-run flag and body region narrow the choice, and the amount settles it. A
        // one-run Score goal of 23000 cannot come from the first row, which ends at 2000 * 10 =
        // 20000; it is 3000 * 1 + 20000, so the origin is template 21 with n = 1.
        if (tp.type != goal.Type() || tp.once != goal.InOneDismount() || tp.additional != goal.Additional()) continue;
        for (int n = 1; n <= tp.count; ++n)
            if (tp.factor * n + tp.offset == goal.Amount()) found.push_back({t, n});
    }
    EXPECT_EQ(found.size(), 1u) << GoalTypeName(goal.Type()) << " " << goal.Amount();
    // A templateIndex of -1 marks a goal without a template. Check for it before using the value
    // as an index, as the first test does.
    return found.empty() ? Origin{-1, 0} : found[0];
}

class GoalSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sl::Reset();
        _goals = BuildGoalSequence();
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // tests index as far as goal 329.
        ASSERT_EQ(_goals.size(), 330u);
        for (const Goal& goal : _goals) _origins.push_back(OriginOf(goal));
    }
    void TearDown() override { Sl::Reset(); }

    std::vector<Goal> _goals;
    std::vector<Origin> _origins;
};

TEST_F(GoalSequenceTest, GoalKPaysAndEachTemplateYieldsItsTargetsInOrder) {
    std::vector<int> made(TEMPLATE_COUNT, 0);
    for (size_t k = 0; k < _goals.size(); ++k) {
        EXPECT_EQ(_goals[k].Reward(), 110 + 10 * static_cast<int>(k));
        const Origin origin = _origins[k];
        ASSERT_GE(origin.templateIndex, 0);
        // Within one template the goals must come with n = 1, 2, 3 and so on, however the
        // templates are mixed; the counter is raised first, so it holds the number expected next.
        EXPECT_EQ(origin.n, ++made[origin.templateIndex]) << "goal " << k;
    }
    // Together with the ordering above, full counts show that no template lost or repeated a goal.
    for (int t = 0; t < TEMPLATE_COUNT; ++t) EXPECT_EQ(made[t], TEMPLATES[t].count) << "template " << t + 1;
    EXPECT_EQ(_goals.back().Reward(), 3400);
}

TEST_F(GoalSequenceTest, EachPassTakesOneGoalFromEveryTemplateThatHasJoined) {
    const std::vector<int> startingSeven = {0, 1, 4, 5, 6, 7, 10};
    // The seven templates with a joinsAfter of 0 fill the first two passes, 2 * 7 = 14 goals,
    // since nothing else has joined by goal 7.
    for (int k = 0; k < 14; ++k)
        EXPECT_NE(std::find(startingSeven.begin(), startingSeven.end(), _origins[k].templateIndex), startingSeven.end())
            << "goal " << k;

    // From here the passes are replayed from the table alone: left holds the goals still to come
    // from each template, and made the position where the current pass begins.
    std::vector<int> left(TEMPLATE_COUNT);
    for (int t = 0; t < TEMPLATE_COUNT; ++t) left[t] = TEMPLATES[t].count;
    std::vector<int> passStarts;
    size_t made = 0;
    while (made < _goals.size()) {
        std::vector<int> eligible;
        for (int t = 0; t < TEMPLATE_COUNT; ++t)
            if (left[t] > 0 && TEMPLATES[t].joinsAfter <= static_cast<int>(made)) eligible.push_back(t);
        // When the templates that have joined are used up, all remaining ones enter early. This
        // happens at goal 241: the waiting templates ask for 242 or 250, and without this fallback
        // eligible would stay empty and the loop would never advance.
        if (eligible.empty())
            for (int t = 0; t < TEMPLATE_COUNT; ++t)
                if (left[t] > 0) eligible.push_back(t);
        // Keeps the reads from _origins below within the sequence if the passes do not add up.
        ASSERT_LE(made + eligible.size(), _goals.size());
        std::vector<int> drawn;
        for (size_t i = 0; i < eligible.size(); ++i) drawn.push_back(_origins[made + i].templateIndex);
        // The order inside a pass is not under test here. Sorting the drawn indices makes them
        // comparable with eligible, which is ascending because it was filled by counting up.
        std::sort(drawn.begin(), drawn.end());
        ASSERT_EQ(drawn, eligible) << "the pass that begins at goal " << made;
        for (const int t : eligible) --left[t];
        passStarts.push_back(static_cast<int>(made));
        made += eligible.size();
    }
    // Bones and vehicle parts join at 14, scores without vehicle at 25, body regions at 38; the last
    // nine templates all join together at 241, when nothing else is left.
    for (const int start : {0, 7, 14, 25, 38, 241})
        EXPECT_NE(std::find(passStarts.begin(), passStarts.end(), start), passStarts.end()) << start;
}

TEST_F(GoalSequenceTest, PinnedPositionsNeverMove) {
    // A stored goal index points into this sequence: a change of generator or shuffle fails here.
    const struct {
        int index;
        GoalType type;
        int amount;
        bool once;
        const char* additional;
    } pins[] = {
        {0, T::Velocity, 20, true, ""},         {1, T::Flips, 3, false, ""},
        {5, T::Score, 2000, true, ""},          {13, T::Velocity, 30, true, ""},
        {14, T::VehicleParts, 1, true, ""},     {99, T::Bones, 4, true, "Head"},
        {157, T::ScoreWithoutVehicle, 15000, true, ""}, {158, T::Score, 130000, false, ""},
        {241, T::Meters, 45, true, ""},         {242, T::TNT, 55, false, ""},
        {329, T::Meters, 850, false, ""},
    };
    // Index 242 also pins the early entry: 55 is 5 * 1 + 50, the first goal of the last template,
    // although that template's joinsAfter is 250.
    for (const auto& pin : pins) {
        const Goal& goal = _goals[pin.index];
        EXPECT_EQ(goal.Type(), pin.type) << pin.index;
        EXPECT_EQ(goal.Amount(), pin.amount) << pin.index;
        EXPECT_EQ(goal.InOneDismount(), pin.once) << pin.index;
        EXPECT_EQ(goal.Additional(), pin.additional) << pin.index;
    }
}

TEST_F(GoalSequenceTest, TheListingIsOneJsonObjectPerGoalAndTheSameOnEveryBuild) {
    const std::string listing = GoalsToJsonLines(_goals);
    // Draws from the game's shared generator must not shift the sequence.
    Random::InitState(7);
    for (int i = 0; i < 100; ++i) Random::Range(0, 10);
    EXPECT_EQ(GoalsToJsonLines(BuildGoalSequence()), listing);

    std::vector<std::string> lines;
    // Only text that ends in a newline is counted as a line, so a listing without its final
    // newline would give 329 lines and fail the count below.
    for (size_t start = 0, end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(listing.substr(start, end - start));
    ASSERT_EQ(lines.size(), 330u);
    EXPECT_EQ(lines[0],
              R"({"index":0,"type":"Velocity","amount":20,"once":true,"additional":"","reward":110,)"
              R"("description":"达到20公里/小时 一次性"})");
    const nlohmann::json goal = nlohmann::json::parse(lines[99]);
    EXPECT_EQ(goal["index"], 99);
    EXPECT_EQ(goal["type"], "Bones");
    EXPECT_EQ(goal["amount"], 4);
    EXPECT_EQ(goal["once"], true);
    EXPECT_EQ(goal["additional"], "Head");
    EXPECT_EQ(goal["reward"], 1100);
    EXPECT_EQ(goal["description"], "破坏 头部 4 次 一次性");
}

TEST(GoalVariant, YieldsItsCountOfGoalsThenNone) {
    Sl::Reset();
    // The variant works out the amount from its own goal number, counted from 1, which gives 20 *
    // 1 = 20 and then 20 * 2 = 40. The reward is not its business: the caller passes it with each
    // request.
    GoalVariant variant(GoalType::Bones, false, "Arm", 2, [](int n) { return 20 * n; }, 30);
    EXPECT_EQ(variant.Left(), 2);
    const auto first = variant.GetNextGoal(500);
    const auto second = variant.GetNextGoal(510);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Amount(), 20);
    EXPECT_EQ(first->Reward(), 500);
    EXPECT_EQ(first->Additional(), "Arm");
    EXPECT_EQ(second->Amount(), 40);
    EXPECT_EQ(variant.Left(), 0);
    // An exhausted variant answers with an empty optional; it neither repeats its last goal nor
    // goes on counting.
    EXPECT_FALSE(variant.GetNextGoal(520).has_value());
    EXPECT_EQ(CreateGoalVariants().size(), 41u);
}

}  // namespace
}  // namespace rt
