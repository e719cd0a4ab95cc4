#include "platform/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace rt {
namespace {
namespace fs = std::filesystem;

// The four levels under $XDG_DATA_HOME that put the backup file four levels up in $XDG_DATA_HOME.
constexpr const char* LAYOUT = "ragtumble/profiles/default/data";

std::optional<std::string>& OverridePath() {
    static std::optional<std::string> path;
    return path;
}

// One string object for the whole process, so a reference from Path() never dangles.
struct ResolvedPath {
    std::string path;
    bool valid = false;
};

ResolvedPath& Resolved() {
    static ResolvedPath resolved;
    return resolved;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return home;
}

// Absolute, normalised, without a trailing slash (the root stays "/").
std::string Clean(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) p = fs::path(path);
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string Resolve() {
    if (OverridePath() && !OverridePath()->empty()) return Clean(*OverridePath());
    if (const std::string env = Env("RAGTUMBLE_DATA_DIR"); !env.empty()) return Clean(env);
    // A relative $XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = HomeFolder();
        if (home.empty()) {
            Log::Error("DataFolder: neither HOME nor a password entry names a home folder; using the working folder");
            base = ".local/share";
        } else {
            base = home + "/.local/share";
        }
    }
    return Clean(base + "/" + LAYOUT);
}
}  // namespace

const std::string& DataFolder::Path() {
    ResolvedPath& resolved = Resolved();
    if (!resolved.valid) {
        resolved.path = Resolve();
        resolved.valid = true;
        std::error_code ec;
        fs::create_directories(resolved.path, ec);
        if (ec || !fs::is_directory(resolved.path, ec)) {
            Log::Error("DataFolder: cannot create " + resolved.path + ": " + ec.message());
        }
    }
    return resolved.path;
}

void DataFolder::Override(const std::string& path) {
    OverridePath() = path;
    Resolved().valid = false;
}

void DataFolder::Reset() {
    OverridePath().reset();
    Resolved().valid = false;
}

}  // namespace rt
