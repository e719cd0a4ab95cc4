#pragma once
// Stored objects as JSON, for inspecting and hand-editing save files. The JSON keeps the class names
// and field names of the data classes; floats that JSON cannot hold are strings ("NaN", "Infinity").
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/nrbf/Result.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {

using Json = nlohmann::ordered_json;

// Stored objects nest a few levels; anything deeper than this is refused before it is parsed.
constexpr int MAX_JSON_DEPTH = 64;

// Parses JSON text, refusing text nested deeper than MAX_JSON_DEPTH.
Result<Json> ParseJson(std::string_view text);

// {"class": "Replay", "value": {...}}
Json StoredToJson(const StoredObject& root);
// The reverse; a failure names the JSON path that is wrong.
Result<StoredObject> StoredFromJson(const Json& json);

}  // namespace rt
