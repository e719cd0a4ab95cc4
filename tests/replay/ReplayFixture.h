#pragma once
// A recording root with its manager in an empty scene, and a component that moves its object with
// game time, so every sampled value is known from the key's time.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "replay/ReplayManager.h"

namespace rt::test {

// Position (t, 2t, 3t), scale (1 + t, 1, 1) and a turn of 10 t degrees about z, t the game time.
class Drift final : public Component {
    RT_COMPONENT(Drift)
public:
    static void Pose(Transform& tr, float t) {
        tr.SetLocalPosition({t, 2 * t, 3 * t});
        tr.SetLocalScale({1 + t, 1, 1});
        tr.SetLocalRotation(Quaternion::Euler({0, 0, 10 * t}));
    }
    void Update() override { Pose(GetTransform(), Time::GameTime()); }
};

// Counts the replay event handlers it receives, with their parameters.
class Listener final : public Component {
    RT_COMPONENT(Listener)
public:
    std::vector<std::string> calls;
    void Handlers(HandlerList& h) override {
        h.Add("Ping", this, &Listener::Ping);
        h.Add("Pitch", this, &Listener::Pitch);
        h.Add("Show", this, &Listener::Show);
    }
    void Ping() { calls.push_back("Ping"); }
    void Pitch(float p) { calls.push_back("Pitch " + std::to_string(p)); }
    void Show(const std::string& s) { calls.push_back("Show " + s); }
};

class ReplayFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine.NewEmptyScene("Replay");
        root = GameObject::Create("Root");
        manager = &root->AddComponent<ReplayManager>();
    }
    GameObject* Child(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent : root);
    }
    // Runs whole frames until the game clock has advanced by seconds.
    void Run(float seconds, float frame = FRAME) {
        const int frames = static_cast<int>(seconds / (frame * Time::TimeScale()) + 0.5f);
        engine.RunFrames(frames, frame);
    }

    Engine engine;
    GameObject* root = nullptr;
    ReplayManager* manager = nullptr;
};

}  // namespace rt::test
