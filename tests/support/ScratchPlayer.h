#pragma once
// A fresh player for one scene test: a throw-away data folder with its preference store, the user's
// data read from it, the application state and texts rebuilt, a headless screen of the canvas size
// and normal speed. Game tests only (it needs the whole game linked).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "localization/Sl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt::test {

class ScratchPlayer {
public:
    explicit ScratchPlayer(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("rt-" + tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) _folder = pattern;
        EXPECT_FALSE(_folder.empty()) << "no scratch folder";
        DataFolder::Override(_folder);
        EXPECT_TRUE(Prefs::Open(_folder + "/prefs.sqlite"));
        UserData::Load();
        App::ResetForTests();
        Sl::Reset();
        Window::OpenHeadless(1520, 720);
        Input::SetScreenSize(1520, 720);
        Time::SetTimeScale(1);
    }
    // The scene test's engine must be gone first: its objects write to the store as they go.
    ~ScratchPlayer() {
        Input::Reset();
        Time::SetTimeScale(1);
        App::ResetForTests();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }
    ScratchPlayer(const ScratchPlayer&) = delete;
    ScratchPlayer& operator=(const ScratchPlayer&) = delete;

    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
};

// An object of the active scene by its "/"-joined path, inactive ones too (unlike GameObject::Find).
inline GameObject& Obj(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* go = SceneManager::ActiveScene().FindRoot(path.substr(0, slash));
    if (go && slash != std::string::npos) go = go->FindChild(path.substr(slash + 1));
    EXPECT_NE(go, nullptr) << path;
    return *go;
}
template <class T>
T& Get(const std::string& path) {
    T* t = Obj(path).GetComponent<T>();
    EXPECT_NE(t, nullptr) << path;
    return *t;
}
// The drawn frame as NAME.png in $RAGTUMBLE_TEST_SHOTS, when it is set.
inline void Shot(const std::string& name) {
    if (const char* out = std::getenv("RAGTUMBLE_TEST_SHOTS"))
        Renderer::Get().Screenshot().SavePng(std::string(out) + "/" + name + ".png");
}

}  // namespace rt::test
