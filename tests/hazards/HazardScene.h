#pragma once
// Small scenes for the hazard tests: the physics test scene plus a play-scene controller (so the
// hazards act as in a run), a scratch preference store, and bodies to put in their way.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gameplay/Game.h"
#include "hazards/HazardStats.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt::test {

// The player's data in a scratch folder for as long as it lives.
class ScratchPrefs {
public:
    ScratchPrefs() : _folder(std::filesystem::temp_directory_path() / ("rt-hazards-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_folder);
        DataFolder::Override(_folder.string());
        Prefs::Open((_folder / "prefs.sqlite").string());
        UserData::Load();
    }
    ~ScratchPrefs() {
        Prefs::DeleteAll();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    ScratchPrefs(const ScratchPrefs&) = delete;
    ScratchPrefs& operator=(const ScratchPrefs&) = delete;

private:
    std::filesystem::path _folder;
};

// Sets an authored number or flag through the component's field listing.
inline void SetField(Component& c, const char* field, float value) {
    const FloatProperty p = FindFloatProperty(c, field);
    ASSERT_TRUE(p) << field;
    p.set(value);
}

class HazardScene : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Random::InitState(7);
        HazardStats::Reset();
        game = &GameObject::Create("Game")->AddComponent<Game>();
    }

    // A body without gravity: it stays where it is put until something pushes it.
    static GameObject* Floating(const std::string& name, Vector3 position, float radius = 0.2f) {
        GameObject* go = Make(name, position);
        go->AddComponent<Rigidbody>().SetUseGravity(false);
        go->AddComponent<SphereCollider>().SetRadius(radius);
        return go;
    }
    static void Set(Component& c, const char* field, float value) { SetField(c, field, value); }
    void Frames(int n) { engine.RunFrames(n, 1.0f / 60); }

    ScratchPrefs prefs;
    Game* game = nullptr;
};

}  // namespace rt::test
