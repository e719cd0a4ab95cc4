#pragma once
// The stored starting postures, as a body angle and the angle of each hinge (degrees, counter-
// clockwise, the own part against the one it hangs on; the figure faces +x). The tool lays a
// character out from these and saves what it sees.
#include <map>
#include <string>
#include <vector>

namespace rt::poses {

struct PoseSpec {
    std::string file;  // under assets/Poses/
    float bodyAngle = 0;
    std::map<std::string, float> hinges;  // missing hinges stay straight
    bool arrow = true;
    std::string arrowPart = "spine1";  // the part the arrow's tip touches
    float arrowAngle = 35;             // world direction of the push
};

inline const std::vector<PoseSpec>& NoVehiclePoses() {
    static const std::vector<PoseSpec> poses = {
        {"NoVehicle/01 Stand", 0, {{"armLU", 8}, {"armRU", -6}, {"armLL", 10}, {"armRL", 14}}, true, "spine1", 35},
        {"NoVehicle/02 Sit", 0,
         {{"legLU", 95}, {"legRU", 88}, {"legLL", -12}, {"legRL", -20}, {"footL", 8}, {"footR", 8},
          {"spine2", 8}, {"spine3", 6}, {"armLU", 35}, {"armRU", 25}, {"armLL", 40}, {"armRL", 45}, {"head", -6}},
         true, "spine1", 20},
        {"NoVehicle/03 Lie", 90,
         {{"armLU", 70}, {"armRU", 55}, {"armLL", 35}, {"armRL", 45}, {"legLU", 10}, {"legRU", -4},
          {"legLL", -8}, {"footL", 20}, {"footR", 15}},
         true, "spine1", 30},
        {"NoVehicle/04 Handstand", 180,
         {{"armLU", 170}, {"armRU", 165}, {"armLL", 4}, {"armRL", 2}, {"legLU", 12}, {"legRU", -20},
          {"legLL", -10}, {"legRL", -5}, {"head", 20}},
         true, "spine1", 25},
        {"NoVehicle/05 Dive", -30,
         {{"armLU", 165}, {"armRU", 160}, {"armLL", 5}, {"armRL", 8}, {"legLU", -10}, {"legRU", 5},
          {"legLL", -6}, {"footL", -25}, {"footR", -20}, {"head", 18}},
         true, "spine1", 30},
        {"NoVehicle/06 Crouch", 0,
         {{"legLU", 110}, {"legRU", 105}, {"legLL", -135}, {"legRL", -130}, {"footL", 25}, {"footR", 25},
          {"spine2", -20}, {"spine3", -20}, {"head", 25}, {"armLU", 40}, {"armRU", 30}, {"armLL", 90}, {"armRL", 95}},
         true, "spine1", 40},
    };
    return poses;
}

}  // namespace rt::poses
