#pragma once
// The four kinds of stored file and the names that promise them.
#include <optional>
#include <string>

#include "persistence/nrbf/StoredObjects.h"

namespace rt::savetool {

// In the order of StoredObject's alternatives.
enum class Kind { Level = 0, Replay = 1, Description = 2, Backup = 3 };

// The kind a file's extension promises; none for other names.
std::optional<Kind> KindOfName(const std::string& path);
// "level", "replay", "description", "backup", or an extension without its dot ("lvl").
std::optional<Kind> KindNamed(const std::string& name);
Kind KindOf(const StoredObject& root);
// Why root is not the wanted kind, for a file named for it or read with --as.
std::string Mismatch(const StoredObject& root, Kind wanted, bool byOption);

}  // namespace rt::savetool
