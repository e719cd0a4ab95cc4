/*
 * Turns a catalog item's template into a sprite by placing a copy in a remote spot, framing it
 * with a temporary camera and capturing a transparent square picture. Results are kept by kind and
 * name, so later requests need no drawing. Replay pictures go through the same store, trying the
 * vehicle first and then the character.
 */
#include "gameplay/ItemIcons.h"

#include <algorithm>
#include <map>

#include "persistence/model/DismountData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "ragdoll/Doll.h"

namespace rt {
namespace {

constexpr int kIconPixels = 192;
// Far from every level, so nothing else is in the picture; each item gets its own spot, since the
// ones shot before it in the same frame are only removed at its end.
const Vector3 kStudio{-5000, 5000, 0};
constexpr float kStudioSpacing = 100;

const char* Folder(WindowType type) {
    switch (type) {
        case WindowType::Props: return "Props/";
        case WindowType::Vehicles: return "Vehicles/";
        case WindowType::Doll: break;
    }
    return "Dolls/";
}

std::shared_ptr<Sprite> Capture(GameObject& item, const std::string& name) {
    // Switched off before the capture so that it isn't drawn into the character's icon.
    if (auto* doll = item.GetComponent<Doll>())
        if (Transform* arrow = doll->ArrowEnd()) arrow->GetGameObject().SetActive(false);
    bool any = false;
    Bounds box;
    for (SpriteRenderer* s : item.GetComponentsInChildren<SpriteRenderer>()) {
        const Bounds b = s->GetBounds();
        // The first sprite's bounds become the box as they are, so a default box is never merged
        // in. Later ones widen it in x and y, with depth flattened to 0.
        box = any ? Bounds::FromMinMax(Vector3{std::min(box.min().x, b.min().x), std::min(box.min().y, b.min().y), 0},
                                       Vector3{std::max(box.max().x, b.max().x), std::max(box.max().y, b.max().y), 0})
                  : b;
        any = true;
    }
    // An item without sprites has nothing to frame.
    if (!any) return nullptr;
    GameObject* eye = GameObject::Create("Icon Camera");
    eye->GetTransform().SetPosition({box.center.x, box.center.y, -10});
    Camera& cam = eye->AddComponent<Camera>();
    cam.SetOrthographic(true);
    // The picture is square, so the larger half extent fits both ways, with a small margin:
    // extents of 2 by 1 give 2.25.
    cam.SetOrthographicSize(std::max(box.extents.x, box.extents.y) * 1.1f + 0.05f);
    cam.SetBackgroundColor(Color::Clear());
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    const Image image = Renderer::Get().CaptureCamera(cam, kIconPixels, kIconPixels);
    Destroy(eye);
    return image.Empty() ? nullptr : Sprite::FromImage(image, name, 100);
}

}  // namespace

std::shared_ptr<Sprite> RenderItemIcon(WindowType type, const std::string& name) {
    static std::map<std::pair<WindowType, std::string>, std::shared_ptr<Sprite>> made;
    const auto key = std::make_pair(type, name);
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Not stored, unlike the failures below, so the icon can still be made once a window is open.
    if (!Window::IsOpen()) return nullptr;
    GameObject* prefab = Resources::Load(std::string(Folder(type)) + name);
    if (!prefab) return made[key] = nullptr;
    // The number of stored entries picks the spot: with two already made, the third item stands at
    // x = -4800. Stored failures count as well.
    const Vector3 spot = kStudio + Vector3{kStudioSpacing * static_cast<float>(made.size()), 0, 0};
    GameObject* item = Instantiate(*prefab, spot, Quaternion::Identity());
    if (!item) return made[key] = nullptr;
    std::shared_ptr<Sprite> icon = Capture(*item, name);
    Destroy(item);
    return made[key] = icon;
}

std::shared_ptr<Sprite> RenderReplayPicture(const DismountData& run) {
    const bool vehicle = run.VehicleName && !run.VehicleName->empty();
    auto picture = vehicle ? RenderItemIcon(WindowType::Vehicles, *run.VehicleName) : nullptr;
    // Also reached when the vehicle has no icon.
    return picture ? picture : RenderItemIcon(WindowType::Doll, run.DollName);
}

}  // namespace rt
