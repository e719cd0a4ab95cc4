#pragma once
// One sample of a replay curve.

namespace rt {

struct ReplayKey {
    float Time = 0;  // seconds since the recording started
    float Value = 0;
    bool operator==(const ReplayKey&) const = default;
};

}  // namespace rt
