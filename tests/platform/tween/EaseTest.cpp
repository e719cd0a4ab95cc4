/*
 * Samples the ease curves as a plain function of progress, with no engine or tween behind them.
 * The tests go from what the eases share, the exact ends, through single values of chosen shapes
 * to the range that the Back and Bounce shapes cover between the ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Ease.h"

namespace rt {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on Unset being the first enumerator and InOutBounce the last, with no gaps; an ease
    // added after InOutBounce would go untested.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1), 1.0f) << e;
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseTest, ShapesAtKnownPoints) {
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.5 is 2 to the power -5 =
    // 0.03125; OutExpo mirrors it as 1 - 0.03125.
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},    {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(EaseTest, BackEasesOvershootAndBounceStaysInside) {
    float lo = 1, hi = 0, outBackMax = 0, inOutLo = 1, inOutHi = 0, bounceLo = 1, bounceHi = 0;
    // Leaves out t = 0 and t = 1: the end value 1 would break the strict check on InBack's highest
    // sample.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        lo = std::min(lo, EaseValue(Ease::InBack, t));
        hi = std::max(hi, EaseValue(Ease::InBack, t));
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
        inOutLo = std::min(inOutLo, EaseValue(Ease::InOutBack, t));
        inOutHi = std::max(inOutHi, EaseValue(Ease::InOutBack, t));
        bounceLo = std::min(bounceLo, EaseValue(Ease::OutBounce, t));
        bounceHi = std::max(bounceHi, EaseValue(Ease::OutBounce, t));
    }
    // The default overshoot dips and swells by about 10 %.
    EXPECT_NEAR(lo, -0.1f, 0.01f);
    EXPECT_LT(hi, 1.0f);
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);
    EXPECT_LT(inOutLo, 0.0f);
    EXPECT_GT(inOutHi, 1.0f);
    EXPECT_GE(bounceLo, 0.0f);
    EXPECT_LE(bounceHi, 1.0f);
    // No overshoot, no swelling.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), EaseValue(Ease::OutCubic, 0.5f), 1e-6f);
}

}  // namespace
}  // namespace rt
