// Every prop and hazard template loads cleanly and draws something; with RAGTUMBLE_SHOTS set to a
// folder, each one's picture is written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BaseShopElement.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TemplateLoader.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

namespace rt::test {

namespace {

// Gives paths without the extension, such as Props/Saw for Saw.json, and does not descend into
// subfolders. They are sorted because a directory iterator returns entries in no particular order.
// A missing folder throws.
std::vector<std::string> Templates(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(AssetRoot()) / folder))
        if (e.path().extension() == ".json") names.push_back(folder + "/" + e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The catalog in shop order, less "Brick Wall" and "Small Ramp", which are priced with the play scene.
const std::vector<std::string> kCatalog = {"Cinder Brick Wall", "Medium Ramp", "Big Ramp", "Steam", "Arrow Turrel", "Bomb Turrel", "Sticky Bomb Turrel",
                                           "Rocket Turrel", "Saw", "Speed Boost", "TNT Wall"};

}  // namespace

TEST(PropTemplates, EveryPropAndHazardLoadsWithoutWarnings) {
    std::vector<std::string> all = Templates("Props");
    for (const std::string& t : Templates("Hazards")) all.push_back(t);
    for (const std::string& path : all) {
        // A fresh capture for each template ties a logged warning to the path that caused it.
        LogCapture log;
        const TemplateResult r = TemplateLoader::LoadFile(path + ".json");
        EXPECT_NE(r.root, nullptr) << r.error;
        for (const LogEntry& e : log.Entries()) EXPECT_LT(e.level, LogLevel::Warning) << path << ": " << e.message;
    }
}

TEST(PropTemplates, PricesRiseAlongTheCatalog) {
    // Starting at -1 lets the first price be 0. After that each price must be strictly higher, so
    // two equal neighbours fail.
    int last = -1;
    for (const std::string& name : kCatalog) {
        const TemplateResult r = TemplateLoader::LoadFile("Props/" + name + ".json");
        ASSERT_NE(r.root, nullptr) << r.error;
        const auto* shop = r.root->GetComponent<BaseShopElement>();
        ASSERT_NE(shop, nullptr) << name;
        EXPECT_GT(shop->Price(), last) << name;
        last = shop->Price();
    }
}

TEST(PropTemplates, EachPropDrawsOnTheScreen) {
    ASSERT_TRUE(Window::OpenHeadless(960, 720));
    const char* shots = std::getenv("RAGTUMBLE_SHOTS");
    std::vector<std::string> all;
    for (const std::string& name : kCatalog) all.push_back("Props/" + name);
    // Hazards hang in the air, only for the pictures.
    if (shots)
        for (const std::string& t : Templates("Hazards")) all.push_back(t);
    for (const std::string& path : all) {
        const bool prop = path.starts_with("Props/");
        // Each template gets its own engine and scene, so nothing drawn for one can be counted for
        // the next.
        Engine engine;
        engine.NewEmptyScene("Shot");
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform().SetPosition({0, 2.2f, -10});
        Camera& camera = cam->AddComponent<Camera>();
        camera.SetOrthographicSize(3.6f);
        camera.SetBackgroundColor(Color{0.29f, 0.56f, 0.78f, 1});
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        // The picture is 0.04 units a side, so it becomes 20 wide and 1 high; centred at -0.5, its
        // top lies at y = 0, where props stand. The collider uses the same 0.04 and is scaled
        // along with it.
        ground->GetTransform().SetLocalScale({500, 25, 1});  // a 4 x 4 picture at 100 per unit
        auto& sr = ground->AddComponent<SpriteRenderer>();
        sr.SetSprite(Sprite::FromImage(Image(4, 4, Color::White()), "ground"));
        sr.SetColor(Color{0.25f, 0.43f, 0.23f, 1});
        ground->AddComponent<BoxCollider>().SetSize({0.04f, 0.04f, 1});

        const TemplateResult r = TemplateLoader::LoadFile(path + ".json");
        ASSERT_NE(r.root, nullptr) << r.error;
        Instantiate(*r.root, {0, prop ? 0.0f : 3.5f, 0}, Quaternion::Identity());
        engine.RunFrames(20, 1.0f / 60);
        const Image img = Renderer::Get().CaptureCamera(camera, 480, 360);
        int drawn = 0;
        // The background is sampled from a corner of the picture instead of taken from the colour
        // set above, so rounding to pixel values cannot make empty sky count as drawn.
        const Color bg = img.GetPixel(1, 1);
        // The view is 7.2 units high around y = 2.2, so its top is at 5.8 and 360 rows give 50 per
        // unit. The ground begins at row 5.8 x 50 = 290; stopping at 285 keeps it out of the
        // count. Every second column is sampled, so 300 hits stand for about 600 pixels.
        for (int y = 0; y < 285; ++y)
            for (int x = 0; x < 480; x += 2) drawn += !(img.GetPixel(x, y) == bg);
        // Hazards are drawn for the pictures alone and are not held to the count.
        if (prop) EXPECT_GT(drawn, 300) << path << " draws next to nothing above the ground";
        if (shots) {
            std::string file = path;
            // The slash would name a subfolder, so Props/Saw is saved as Props-Saw.png.
            std::replace(file.begin(), file.end(), '/', '-');
            img.SavePng(std::string(shots) + "/" + file + ".png");
        }
    }
}

}  // namespace rt::test
