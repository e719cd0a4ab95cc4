/*
 * Gives hazards a null-checked path to the play-scene controller in Game::Instanse, looked up anew
 * on each call, so no pointer to it is kept here. Timing and event calls go through one helper
 * that yields the replay manager only while it records. Finding a part, damaging it and testing
 * for a wheel work straight on the object passed in and do not need the controller.
 */
#include "hazards/HazardRun.h"

#include "camera/CameraFollow.h"
#include "gameplay/Game.h"
#include "gameplay/goals/Goal.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/VehicleWheel.h"
#include "ui/MainMenu.h"
#include "platform/core/Scene.h"
#include "replay/BaseReplayElement.h"
#include "replay/ReplayManager.h"

namespace rt::hazard {

namespace {
// Null both without a play scene and when the manager exists but is idle, so callers need a single
// test.
ReplayManager* Recorder() {
    if (!Game::Instanse) return nullptr;
    ReplayManager* manager = Game::Instanse->ReplayManager();
    return manager && manager->IsRecording() ? manager : nullptr;
}
}  // namespace

bool InPlay() { return Game::Instanse != nullptr; }

void AddGoalProgress(GoalType type) {
    if (!Game::Instanse) return;
    const Goal* goal = Game::Instanse->Goal();
    if (goal && goal->Type() == type) UserData::Instance().GoalValue.Add(1);
}

bool IsRecording() { return Recorder() != nullptr; }

float RecordTime() {
    ReplayManager* manager = Recorder();
    return manager ? manager->RecordTime() : 0;
}

void RecordEvent(const std::string& path, const std::string& method) {
    if (ReplayManager* manager = Recorder()) manager->AddEvent(path, method);
}

void RecordTimedEvent(const std::string& path, const std::string& method) {
    if (ReplayManager* manager = Recorder()) manager->AddEvent(path, method, manager->RecordTime());
}

void Register(GameObject& object) {
    // Asks for a manager, not for a running recording: elements are added even while IsRecording()
    // is false.
    if (!Game::Instanse || !Game::Instanse->ReplayManager()) return;
    for (BaseReplayElement* element : object.GetComponentsInChildren<BaseReplayElement>(true))
        Game::Instanse->ReplayManager()->AddElement(*element);
}

Transform* FollowTarget() {
    const Doll* doll = Game::Instanse ? Game::Instanse->Doll() : nullptr;
    return doll ? doll->TransformToFollow() : nullptr;
}

DollPart* PartOf(const GameObject& object) { return object.GetComponent<DollPart>(); }

// Saw adds this to its impact damage, so a part with no doll takes the impact share alone.
int MinDamage(const DollPart& part) { return part.Doll() ? part.Doll()->MinDamage() : 0; }

Vector3 PartPosition(const DollPart& part) { return part.GetTransform().Position(); }

void Damage(DollPart& part, int damage, const std::vector<Vector3>& points, float bloodAmount) {
    part.Damage(damage, points, bloodAmount);
}

bool IsWheel(const GameObject& object) { return object.GetComponent<VehicleWheel>() != nullptr; }

void ShakeCamera(float duration, float strength) {
    // The play scene's own follow camera comes first; the main camera is tried only when that is
    // null.
    CameraFollow* follow = Game::Instanse ? Game::Instanse->CameraFollow() : nullptr;
    // Menu and replay scenes have a follow camera too, on their main camera.
    if (!follow)
        if (Camera* main = Camera::Main()) follow = main->GetGameObject().GetComponentInParent<CameraFollow>();
    if (follow) follow->Shake(duration, strength);
}

void MenuHitReaction() {
    // The scene name is tested as well as the instance, so a MainMenu alone does not cause a
    // reaction in another scene.
    if (SceneManager::ActiveSceneName() == "Menu" && MainMenu::Instance) MainMenu::Instance->OnPartHit(nullptr, 0);
}

}  // namespace rt::hazard
