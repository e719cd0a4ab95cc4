#pragma once
// What the character and its vehicle did in one run, as the end screen, the statistics and the
// headless runner read it.
#include <map>
#include <string>
#include <vector>

namespace rt {

struct RunResults {
    float airTime = 0;
    int flips = 0;
    int boneBreaks = 0;
    std::map<std::string, int> brokenBones;  // part name -> breaks
    std::vector<std::string> tornParts;
    bool canTear = false;  // the character can lose parts at all
    bool hasVehicle = false;
    int brokenVehicleParts = 0;
    float meters = 0;
    bool alive = true;
};

}  // namespace rt
