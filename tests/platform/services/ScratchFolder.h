#pragma once
// A fresh folder under the system's temporary folder, removed with its contents at the end of a test;
// and an environment variable set for the length of a scope.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-services-XXXXXX").string();
        _path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) ::setenv(_name.c_str(), value->c_str(), 1);
        else ::unsetenv(_name.c_str());
    }
    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace rt
