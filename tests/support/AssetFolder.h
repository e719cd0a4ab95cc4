/*
 * Points the asset root at an empty temporary folder and restores the former root on destruction.
 * A test creates the object first, then writes its files, then loads them.
 */
#pragma once
// A throw-away assets folder for one test: the engine reads assets from it while it lives.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AssetRoot.h"
#include "platform/core/Resources.h"

namespace rt::test {

class AssetFolder {
public:
    // Process id and counter keep names apart, as in rt-assets-4711-1 and rt-assets-4711-2, even
    // when test programs run in parallel.
    AssetFolder()
        : _dir(std::filesystem::temp_directory_path() /
               ("rt-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()))) {
        std::filesystem::create_directories(_dir);
        _old = AssetRoot();
        SetAssetRoot(_dir.string());
        // Drops what was loaded from the former root, so that lookups read this folder.
        Resources::UnloadAll();
    }
    ~AssetFolder() {
        Resources::UnloadAll();
        SetAssetRoot(_old);
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would restore the root and delete the folder twice.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((_dir / rel).parent_path());
        std::ofstream(_dir / rel) << text;
    }
    const std::filesystem::path& Dir() const { return _dir; }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path _dir;
    std::string _old;
};

}  // namespace rt::test
