/*
 * Turns the editor's placed items into a stored level, and a stored level back into playable
 * objects. FillLevelItems records each item's name, speed, kinematic flag and transform, and
 * LoadCustomLevel uses the name to find the item's template and the rest to set up a copy of it.
 * The builder is also hooked into Level::BuildCustom.
 */
#include "editor/CustomLevelBuild.h"

#include "editor/LevelItem.h"
#include "gameplay/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rt {

namespace {
// Where the character starts in every level.
constexpr float START_Y = 5;

// The variable exists only so that its initialiser runs at program start and sets the hook.
const bool registered = [] {
    Level::BuildCustom = [](const CustomLevel& level, GameObject* floor, GameObject* parent) {
        return LoadCustomLevel(level, floor, parent);
    };
    return true;
}();
}  // namespace

void UpdateCustomLevel(CustomLevel& level, const std::string& name, std::optional<std::vector<uint8_t>> image) {
    level.Name = name;
    level.Image = std::move(image);
}

void FillLevelItems(CustomLevel& level, const std::vector<LevelItem*>& levelItems, bool stickmanZoneIsIntersected) {
    level.Time = DateTime::Now();
    level.LevelItemsInfo.clear();
    // The zone's result comes first and the loop can only turn the flag false, so a single
    // overlapping item makes the level invalid, and an empty level depends on the zone alone.
    level.IsValid = !stickmanZoneIsIntersected;
    for (const LevelItem* item : levelItems) {
        const Transform& t = item->GetTransform();
        level.LevelItemsInfo.emplace_back(item->Name(), item->CurrentSpeed(), item->IsKinematic(),
                                          CustomVector3(t.Position()), CustomVector3(t.EulerAngles()),
                                          CustomVector3(t.LocalScale()));
        if (item->IsIntersected()) level.IsValid = false;
    }
}

Level* LoadCustomLevel(const CustomLevel& level, GameObject* floor, GameObject* parent) {
    GameObject* root = GameObject::Create("Custom" + level.Name, parent);
    root->GetTransform().SetPosition({0, 0, 0});
    Level& built = root->AddComponent<Level>();
    int count = 0;
    for (const LevelItemInfo& info : level.LevelItemsInfo) {
        // Numbered before anything can fail, so the paths of the others never shift.
        ++count;
        GameObject* templ = Resources::Load("LevelEditorItems/" + info.Name);
        LevelItem* probe = templ ? templ->GetComponent<LevelItem>() : nullptr;
        // The template is checked before it is copied, so an unknown item costs one warning and
        // the rest of the level is still built.
        if (!probe || !probe->Content()) {
            Log::Warning("Custom level " + level.Name + ": no editor item \"" + info.Name + "\"");
            continue;
        }
        GameObject* wrapper = Instantiate(*templ, root);
        auto* item = wrapper->GetComponent<LevelItem>();
        item->SetItem(info.Speed, info.Position.ToVector(), info.Rotation.ToVector(), info.Scale.ToVector());
        GameObject* content = item->Content();
        // The number makes names unique within the level: a third item whose content is called Box
        // becomes "3 Box".
        content->SetName(std::to_string(count) + " " + content->Name());
        // The content must leave the wrapper before the wrapper is destroyed below, or it would go
        // with it.
        content->SetParent(root, true);
        for (Rigidbody* body : content->GetComponentsInChildren<Rigidbody>(true)) {
            body->SetIsKinematic(info.IsKinematic);
            body->SetInterpolation(RigidbodyInterpolation::Interpolate);
        }
        for (Collider* c : content->GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
        wrapper->SetActive(false);
        Destroy(wrapper);
    }
    const Vector3 zone = level.StickmanZonePosition.ToVector();
    // This runs after the loop so that all items move with the root. A zone at (3, 2) gives a
    // shift of (-3, 3), which brings it to (0, 5).
    root->GetTransform().Translate({-zone.x, START_Y - zone.y, 0});
    if (floor) floor->GetTransform().Translate(root->GetTransform().Position());
    return &built;
}

// Members are copied one by one, so one added to CustomLevel reaches the replay only if it is
// added here too.
CustomLevel CopyCustomLevel(const CustomLevel& level) {
    CustomLevel copy(level.Name);
    copy.Image = level.Image;
    copy.StickmanZonePosition = level.StickmanZonePosition;
    copy.IsValid = level.IsValid;
    copy.CameraPosition = level.CameraPosition;
    copy.CameraOrtho = level.CameraOrtho;
    copy.LevelItemsInfo = level.LevelItemsInfo;
    return copy;
}

}  // namespace rt
