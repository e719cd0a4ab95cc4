/*
 * Builds a registry holding two effects, then checks how effects are looked up by name, how the
 * strength of an emission scales them, and what is left once the registry is destroyed. Lookups go
 * through static calls on the manager, so they depend on the registry that SetUp switched on and
 * must come back empty after it is gone.
 */
#include <gtest/gtest.h>

#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace rt::test {

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewEmptyScene("Test");
        GameObject* registry = GameObject::Create("Particles");
        // The registry stays inactive while it is filled and is switched on last, so the manager
        // comes alive with both effects and their settings in place.
        registry->SetActive(false);
        for (const char* name : {"Blood", "Dust"}) {
            GameObject* fx = GameObject::Create(name, registry);
            ParticleSystem& ps = fx->AddComponent<ParticleSystem>();
            ps.SetStartLifetime(2);
            ps.SetStartSpeed(3);
            ps.SetStartSize(0.5f);
            ps.SetLooping(false);
            fx->AddComponent<ParticleElement>();
        }
        registry->AddComponent<ParticlesManager>();
        registry->SetActive(true);
    }
    Engine engine;
};

TEST_F(Particles, EffectsAreFoundIgnoringCaseAndScaleWithStrength) {
    ASSERT_NE(ParticlesManager::Get("blood"), nullptr);
    EXPECT_EQ(ParticlesManager::Get("BLOOD"), ParticlesManager::Get("Blood"));
    EXPECT_EQ(ParticlesManager::Get("Smoke"), nullptr);

    ParticleElement* dust = ParticlesManager::Get("dust");
    struct Case {
        float strength;
        int count;
        float lifetime;
    };
    // Counts round half to even: 10 x 0.25 = 2.5 -> 2, 10 x 0.35 = 3.5 -> 4, 10 x 0.75 = 7.5 -> 8;
    // strength is clamped to 5.
    for (const Case c : {Case{1, 10, 2}, Case{0.25f, 2, 0.5f}, Case{0.35f, 4, 0.7f}, Case{0.75f, 8, 1.5f}, Case{7, 50, 10},
                         Case{9, 50, 10}, Case{-1, 0, 0}}) {
        // Without the clear, particles of the previous case would be counted too, since they
        // outlive the loop.
        dust->Particle()->Clear();
        dust->Emit({1, 2, 0}, 30, c.strength);
        EXPECT_EQ(dust->Particle()->ParticleCount(), c.count) << c.strength;
        // The lifetime is the authored 2 times the clamped strength: 7 becomes 5 and gives 10, -1
        // becomes 0. It has to be worked out from the authored value each time; scaling the 0.5
        // left by the second case would give 0.175 instead of 0.7.
        EXPECT_FLOAT_EQ(dust->Particle()->StartLifetime(), c.lifetime) << c.strength;
    }
    EXPECT_NEAR(dust->GetTransform().Position().x, 1, 1e-5);
    EXPECT_NEAR(dust->GetTransform().Rotation().ZAngle(), 30, 1e-3);
}

TEST_F(Particles, AnEffectWithoutParticleSystemSaysSo) {
    // The capture has to exist before Emit runs, or the error would not be recorded.
    LogCapture log;
    GameObject::Create("Broken")->AddComponent<ParticleElement>().Emit({0, 0, 0}, 0, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem component not found!"));
}

TEST_F(Particles, DestroyedRegistryLeavesNothingBehind) {
    Destroy(GameObject::Find("Particles"));
    engine.Tick(0.02f);
    EXPECT_EQ(ParticlesManager::Get("blood"), nullptr);
    EXPECT_EQ(ParticlesManager::Instance(), nullptr);
}

}  // namespace rt::test
