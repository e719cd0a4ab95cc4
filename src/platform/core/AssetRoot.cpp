/*
 * Locates the asset folder and reads files below it. The search runs on the first AssetRoot()
 * call, which may come from ReadAssetText, and its result is kept in a function-local static.
 * SetAssetRoot replaces that value at any time; an empty path makes the next call search again.
 */
#include "platform/core/AssetRoot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace rt {
namespace fs = std::filesystem;
namespace {
std::string& Root() {
    static std::string root;
    return root;
}

std::string FindRoot() {
    if (const char* env = std::getenv("RAGTUMBLE_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where /proc/self/exe cannot be read, both executable-relative candidates are skipped and the
    // fallback below is returned without checking that it exists.
    if (!ec) {
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../../assets"}) {
            if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
        }
    }
#ifdef RAGTUMBLE_SOURCE_DIR
    return std::string(RAGTUMBLE_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}
}  // namespace

const std::string& AssetRoot() {
    if (Root().empty()) Root() = FindRoot();
    return Root();
}

void SetAssetRoot(const std::string& path) { Root() = path; }

bool ReadAssetText(const std::string& relativePath, std::string& out) {
    std::ifstream in(AssetRoot() + "/" + relativePath, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Error("Cannot read asset " + relativePath);
        return false;
    }
    // An empty file sets the fail bit on ss, not on in, so it still gives true and an empty
    // string.
    out = ss.str();
    return true;
}

}  // namespace rt
