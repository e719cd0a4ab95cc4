#pragma once
// Custom levels on disk: "<data folder>/CustomLevels/<name>.lvl", one stored level per file. Writes are
// atomic, so a failed save leaves the previous file whole.
#include <string>
#include <vector>

#include "persistence/model/CustomLevel.h"

namespace rt {

class CustomLevelsManager {
public:
    struct Loaded {
        std::vector<CustomLevel> levels;
        // File names (without folder) of level files that could not be read.
        std::vector<std::string> damaged;
    };

    static std::string Folder();
    static std::string GetPath(const std::string& name, const std::string& ext);
    static bool SaveLevel(const CustomLevel& level);
    // Every readable level of the folder in file-name order; an unreadable file is listed as
    // damaged instead and never stops the rest.
    static Loaded LoadLevels();
    static bool CheckLevelExist(const std::string& name);
    static void DeleteLevel(const std::string& name);
    // A damaged file, by its file name as LoadLevels lists it.
    static void DeleteDamagedFile(const std::string& fileName);

    // Start-up: fills App's list and remembers the damaged files.
    static void ReadIntoApp();
    static std::vector<std::string>& DamagedFiles();
};

}  // namespace rt
