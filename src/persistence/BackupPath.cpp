/*
 * Works out the backup's location from the path text alone, without looking at the disk.
 */
#include "persistence/BackupPath.h"

#include <filesystem>

namespace rt {

namespace {
namespace fs = std::filesystem;

fs::path Normal(const std::string& path) {
    fs::path p = fs::path(path).lexically_normal();
    if (p.has_filename() || p == p.root_path()) return p;
    return p.parent_path();  // "a/b/" -> "a/b"
}

// a lies strictly above b.
bool IsAbove(const fs::path& a, const fs::path& b) {
    const fs::path rel = b.lexically_relative(a);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}
}  // namespace

std::string BackupPathFor(const std::string& dataFolder, const std::string& home) {
    const fs::path data = Normal(dataFolder);
    fs::path up = data;
    for (int i = 0; i < 4; ++i) up = up.parent_path();
    const bool atRoot = up == up.root_path() || up.empty();
    const bool aboveHome = !home.empty() && IsAbove(up, Normal(home));
    // With home "/home/a", data in "/home/a/g/d/e" leads four levels up to "/home", which is above
    // home, so the backup goes to "/home/a/g/d" instead.
    const fs::path folder = atRoot || aboveHome ? data.parent_path() : up;
    return (folder / BACKUP_FILE_NAME).string();
}

}  // namespace rt
