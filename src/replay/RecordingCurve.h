#pragma once
// A replay curve while it is recorded: the stored curve and the function that samples its value.
#include <functional>
#include <string>

#include "persistence/model/ReplayCurve.h"

namespace rt {

struct RecordingCurve {
    // False when what it reads is gone (the object was destroyed).
    using Getter = std::function<bool(float& value)>;

    ReplayCurve Curve;
    Getter Get;

    RecordingCurve(std::string objectPath, TypeReference type, std::string propertyName, Getter get)
        : Curve{std::move(objectPath), std::move(type), std::move(propertyName), {}}, Get(std::move(get)) {}

    // Appends (time, current value); false, with no key, when the value cannot be read.
    bool AddKey(float time) {
        float value = 0;
        if (!Get(value)) return false;
        Curve.Keys.push_back({time, value});
        return true;
    }
};

}  // namespace rt
