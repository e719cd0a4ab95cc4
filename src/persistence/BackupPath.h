#pragma once
// Where the backup file lies: four folder levels above the data folder, outside the game's own
// files. A data folder too shallow for that (four levels up would be the root, or a folder above
// the player's home) keeps its backup in its parent instead, somewhere the player can write.
#include <string>

namespace rt {

constexpr const char* BACKUP_FILE_NAME = "Ragtumble.bak";

// dataFolder is absolute; home may be empty when there is none.
std::string BackupPathFor(const std::string& dataFolder, const std::string& home);

}  // namespace rt
