#pragma once
// The recorded values of one property of one object. The sampling function lives with the recorder;
// only what is stored is here.
#include <string>
#include <vector>

#include "persistence/model/ReplayKey.h"
#include "persistence/model/TypeReference.h"

namespace rt {

struct ReplayCurve {
    std::string ObjectPath;    // relative to the recording root
    TypeReference Type;        // the component kind that owns the property
    std::string PropertyName;  // as the animation system addresses it
    std::vector<ReplayKey> Keys;
    bool operator==(const ReplayCurve&) const = default;
};

}  // namespace rt
