#pragma once
// Counters of one run for the headless runner's report.
namespace rt {

struct HazardStats {
    int sawHits = 0;    // new contacts of body parts with saws
    int arrowHits = 0;  // arrows stuck in body parts
    int tntBlown = 0;   // TNT bombs that went off

    static HazardStats& Current() {
        static HazardStats stats;
        return stats;
    }
    static void Reset() { Current() = {}; }
};

}  // namespace rt
