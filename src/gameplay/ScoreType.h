#pragma once
// The six kinds of points; the values are stored with replays and statistics.
namespace rt {

enum class ScoreType { Regular = 0, BoneBreak = 1, Dismembered = 2, VehicleBreak = 3, Air = 4, Flip = 5 };

}  // namespace rt
