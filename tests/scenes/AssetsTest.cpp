// Every file under assets/ loads without an error or a warning: a misspelt key, an unknown field or
// a broken reference in content fails here with its file and path, instead of being lost quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/TemplateLoader.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Sprite.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// What a file's place and extension say it is.
enum class Kind { Template, Scene, SceneList, Settings, Material, Picture, PictureSettings, Sound, Unknown };

Kind KindOf(const std::string& rel) {
    const std::string ext = fs::path(rel).extension().string();
    if (rel == "Scenes/index.json") return Kind::SceneList;
    if (ext == ".json" && rel.rfind("Scenes/", 0) == 0) return Kind::Scene;
    if (ext == ".json" && rel.rfind("ProjectSettings/", 0) == 0) return Kind::Settings;
    if (ext == ".json" && rel.rfind("PhysicMaterials/", 0) == 0) return Kind::Material;
    if (ext == ".json") return Kind::Template;
    if (ext == ".svg" || ext == ".png") return Kind::Picture;
    if (ext == ".sprite") return Kind::PictureSettings;
    if (ext == ".ogg" || ext == ".wav") return Kind::Sound;
    return Kind::Unknown;
}

std::string WithoutExtension(const std::string& rel) { return fs::path(rel).replace_extension().generic_string(); }

// Loads one file; an empty string when it loads cleanly, else what went wrong.
std::string Check(const std::string& rel) {
    LogCapture log;
    bool loaded = true;
    switch (KindOf(rel)) {
        case Kind::Template: loaded = Resources::Load(WithoutExtension(rel)) != nullptr; break;
        case Kind::Scene: {
            std::string text, error;
            std::vector<std::unique_ptr<GameObject>> roots;
            loaded = ReadAssetText(rel, text) && TemplateLoader::LoadSceneText(text, rel, roots, error);
            if (!error.empty()) return error;
            break;
        }
        case Kind::Material: loaded = AssetLoaders::Load(typeid(PhysicMaterial), WithoutExtension(rel)) != nullptr; break;
        case Kind::Picture: loaded = Sprite::Load(WithoutExtension(rel)) != nullptr; break;
        case Kind::Sound: loaded = AudioClip::Load(WithoutExtension(rel)) != nullptr; break;
        case Kind::SceneList:
        case Kind::Settings:
        case Kind::PictureSettings: break;  // read by their own loaders, checked with what uses them
        case Kind::Unknown: return "not a kind of asset the game reads";
    }
    std::string problems;
    for (const auto& e : log.Entries())
        if (e.level != LogLevel::Info) problems += "\n  " + e.message;
    if (!loaded && problems.empty()) problems = "\n  it did not load";
    return problems;
}

TEST(Assets, EveryFileLoadsWithoutAWarning) {
    Engine engine;
    engine.NewEmptyScene("Assets");
    const fs::path root = AssetRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::string problems = Check(rel);
        EXPECT_TRUE(problems.empty()) << rel << ":" << problems;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(Assets, AnUnknownFieldInContentIsCaught) {
    // The checker itself: a warning of the loader counts as a failure.
    LogCapture log;
    const TemplateResult r = TemplateLoader::LoadText(R"({ "components": [ { "type": "Ground", "_partcleName": "x" } ] })", "Levels/Typo.json");
    ASSERT_TRUE(r.root) << r.error;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Levels/Typo.json")) << "the file is named";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_partcleName")) << "and so is the field";
}

}  // namespace
}  // namespace rt
