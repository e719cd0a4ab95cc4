#pragma once
// Stored objects as JSON, for inspecting and hand-editing save files. The JSON keeps the class names
// and field names of the data classes; floats that JSON cannot hold are strings ("NaN", "Infinity").
#include <nlohmann/json.hpp>

#include "persistence/nrbf/Result.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {

using Json = nlohmann::ordered_json;

// {"class": "Replay", "value": {...}}
Json StoredToJson(const StoredObject& root);
// The reverse; a failure names the JSON path that is wrong.
Result<StoredObject> StoredFromJson(const Json& json);

}  // namespace rt
