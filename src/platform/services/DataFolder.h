#pragma once
// The persistent data folder. The default is four levels deep,
// $XDG_DATA_HOME/ragtumble/profiles/default/data, so that the backup file kept four levels above it
// lands in $XDG_DATA_HOME, outside the game's own folder yet writable.
#include <string>

namespace rt {

class DataFolder {
public:
    // Absolute path without a trailing slash; created on first use. Order: Override() (from
    // --data-dir), then $RAGTUMBLE_DATA_DIR, then $XDG_DATA_HOME (default ~/.local/share) + layout.
    static const std::string& Path();
    static void Override(const std::string& path);

    // Forgets the override and the resolved path, so the next Path() resolves again (tests).
    static void Reset();
};

}  // namespace rt
