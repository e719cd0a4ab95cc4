#include <gtest/gtest.h>

#include "persistence/BackupPath.h"

namespace rt {
namespace {

TEST(BackupPath, FourLevelsUpUnlessThatIsTheRootOrAboveHome) {
    struct Case {
        const char* data;
        const char* home;
        const char* backup;
    };
    const Case cases[] = {
        // The default layout: four levels up is the XDG data folder.
        {"/home/ann/.local/share/ragtumble/profiles/default/data", "/home/ann", "/home/ann/.local/share/Ragtumble.bak"},
        {"/home/ann/.local/share/ragtumble/profiles/default/data/", "/home/ann", "/home/ann/.local/share/Ragtumble.bak"},
        {"/srv/games/a/b/c/data", "/home/ann", "/srv/games/Ragtumble.bak"},
        {"/home/ann/a/b/c/data", "/home/ann", "/home/ann/Ragtumble.bak"},  // home itself is fine
        {"/x/a/b/c/data", "", "/x/Ragtumble.bak"},
        // Too shallow: the root, or a folder above home.
        {"/a/b/c/data", "/home/ann", "/a/b/c/Ragtumble.bak"},
        {"/data", "/home/ann", "/Ragtumble.bak"},
        {"/home/ann/game/data", "/home/ann", "/home/ann/game/Ragtumble.bak"},
        {"/home/ann/x/y/data", "/home/ann", "/home/ann/x/y/Ragtumble.bak"},
        {"/home/ann/../ann/x/y/data", "/home/ann/", "/home/ann/x/y/Ragtumble.bak"},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupPathFor(c.data, c.home), c.backup) << c.data << " with home " << c.home;
}

}  // namespace
}  // namespace rt
