#pragma once
// A running engine with an empty scene and library settings put back after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace rt {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.NewEmptyScene("Tweens"); }
    ~TweenFixture() override { Tweens::Settings() = TweenSettings(); }

    // A tween of the plain float `value` (no target).
    Tween ValueTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    Engine engine;
    float value = 0;
    std::vector<std::string> journal;
};

}  // namespace rt
