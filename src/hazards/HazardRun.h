#pragma once
// What hazards reach of the run around them: the play-scene controller, goal progress, the replay
// recorder, the ragdoll's body parts and its follow target, the follow camera. Every call is a
// no-op (or null) outside the play scene, so the same hazards run in the menu, replay and editor.
#include <string>
#include <vector>

#include "gameplay/goals/GoalType.h"
#include "platform/core/Math.h"

namespace rt {

class DollPart;
class GameObject;
class Transform;

namespace hazard {

// The play-scene controller exists.
bool InPlay();
// Adds 1 to the goal progress when the current goal is of that type.
void AddGoalProgress(GoalType type);

bool IsRecording();
// Seconds since the recorder started (0 when it is not recording).
float RecordTime();
// Records a named handler call on the object at path (no-op unless recording): without a
// parameter, or with the recording time.
void RecordEvent(const std::string& path, const std::string& method);
void RecordTimedEvent(const std::string& path, const std::string& method);
// Has the recorder follow the replay elements of an object made during the run.
void Register(GameObject& object);

// The ragdoll's follow target, or null.
Transform* FollowTarget();

// The body part on that object (or on the rigid body it belongs to), or null.
DollPart* PartOf(const GameObject& object);
int MinDamage(const DollPart& part);
Vector3 PartPosition(const DollPart& part);
void Damage(DollPart& part, int damage, const std::vector<Vector3>& points, float bloodAmount);

// Vehicle wheels let arrows through.
bool IsWheel(const GameObject& object);

// Shakes the follow camera of the scene, if any.
void ShakeCamera(float duration, float strength);
// In the menu's live background, a blast counts as a hit.
void MenuHitReaction();

}  // namespace hazard
}  // namespace rt
