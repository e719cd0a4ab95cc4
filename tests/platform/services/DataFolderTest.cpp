/*
 * Runs a table of settings through DataFolder and checks both the resolved path and that the
 * folder now exists. Each case sets the environment, resets the remembered choice, applies the
 * override if there is one, and only then asks for the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/services/DataFolder.h"
#include "platform/services/ScratchFolder.h"

namespace rt {
namespace {

TEST(DataFolder, ResolvesOverrideThenEnvironmentThenXdgAndCreatesTheFolder) {
    ScratchFolder scratch;
    const std::string s = scratch.Path();
    struct Case {
        const char* name;
        // In the table, nullopt stands for a value that is not given at all and an empty string
        // for one given but blank. Both have to fall through to the next source.
        std::optional<std::string> override, dataDir, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", s + "/cli/", s + "/env", s + "/xdg", s + "/home", s + "/cli"},
        {"environment next", std::nullopt, s + "/env//", s + "/xdg", s + "/home", s + "/env"},
        {"xdg layout", std::nullopt, std::nullopt, s + "/xdg", s + "/home",
         s + "/xdg/ragtumble/profiles/default/data"},
        {"empty values count as unset", std::string(), std::string(), std::string(), s + "/home",
         s + "/home/.local/share/ragtumble/profiles/default/data"},
        {"relative xdg is ignored", std::nullopt, std::nullopt, std::string("relative/xdg"), s + "/home",
         s + "/home/.local/share/ragtumble/profiles/default/data"},
        {"dots are resolved", s + "/a/../cli", std::nullopt, std::nullopt, s + "/home", s + "/cli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv dataDir("RAGTUMBLE_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // The choice is shared state, so the previous case's override has to go before this one is
        // applied. Resetting after Override would discard the value under test.
        DataFolder::Reset();
        if (c.override) DataFolder::Override(*c.override);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    // Keeps later tests from inheriting a path inside this scratch folder.
    DataFolder::Reset();
}

}  // namespace
}  // namespace rt
