// The game's particle effects, as scenes get them from one template.
#include <gtest/gtest.h>

#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"

namespace rt {
namespace {

TEST(EffectsTemplate, HoldsEveryNamedEffectQuietUntilEmitted) {
    Engine engine;
    engine.NewEmptyScene("Effects");
    ASSERT_NE(Instantiate(*Resources::Load("Effects/Particles")), nullptr);
    engine.RunFrames(3);
    // The ground and the wheels ask in lower case.
    EXPECT_EQ(ParticlesManager::Get("dust"), ParticlesManager::Get("Dust"));
    EXPECT_EQ(ParticlesManager::Get("wheeldust"), ParticlesManager::Get("WheelDust"));
    for (const char* name : {"Blood", "Dust", "WheelDust", "Crash", "FireWorks"}) {
        ParticleElement* fx = ParticlesManager::Get(name);
        ASSERT_NE(fx, nullptr) << name;
        ASSERT_NE(fx->Particle(), nullptr) << name;
        EXPECT_EQ(fx->Particle()->ParticleCount(), 0) << name << " plays by itself";
        // A hard hit's blood (strength about 0.02) still shows.
        fx->Emit({0, 0, 0}, 0, name == std::string("Blood") ? 0.02f : 1.0f);
        EXPECT_GT(fx->Particle()->ParticleCount(), 0) << name;
    }
}

}  // namespace
}  // namespace rt
