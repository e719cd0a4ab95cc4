#pragma once
// What the doll's joint springs do: the stored values travel with replays.
namespace rt {
enum class DollBehaviourType { Relax = 0, Defence = 1, Fly = 2, OnVehicle = 3 };
}  // namespace rt
