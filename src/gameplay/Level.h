#pragma once
// The root of a level asset: its name and price, its prop spots, the clicks on them and the
// camera view used while props are placed.
#include <string>
#include <vector>

#include "app/BaseShopElement.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace rt {

class PropPlaceholder;
class Spawner;
struct CustomLevel;

class Level : public BaseShopElement {
    RT_COMPONENT(Level)
public:
    // The asset's name: the object name without the "(Clone)" of copies.
    const std::string& Name() const { return _name; }
    const std::vector<PropPlaceholder*>& PropPlaceholders() const { return _propPlaceholders; }
    const std::vector<Spawner*>& Spawners() const { return _spawners; }
    // What each spawner spawned in the last run, in Spawners order; shared by all levels.
    static std::vector<std::vector<int>>& SpawnIds();
    Vector2 CameraPropsPosition() const { return _cameraPropsPosition; }
    float CameraPropsOrtho() const { return _cameraPropsOrtho; }

    Event<PropPlaceholder&> PropPlaceholderClick;

    void SetPropPlaceholdersVisibility(bool isVisible);
    // Called by a prop spot when it is tapped.
    void PerformPropPlaceholderClick(PropPlaceholder& propPlaceholder);
    // Starts every spawner and keeps what each spawned.
    void Spawn();
    // A replay's spawn record makes the same drops again; none leaves the spawners idle.
    void SpawnForReplay(const std::vector<std::vector<int>>* spawnIds);

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    // Builds a custom level under parent and moves the floor with it; set by the editor module,
    // which sits above the scenes that play such levels.
    static inline Level* (*BuildCustom)(const CustomLevel& level, GameObject* floor, GameObject* parent) = nullptr;

private:
    std::string _name;
    std::vector<PropPlaceholder*> _propPlaceholders;
    std::vector<Spawner*> _spawners;
    Vector2 _cameraPropsPosition;
    float _cameraPropsOrtho = 5;
};

}  // namespace rt
