#pragma once
// A preference store in a scratch folder, an engine whose frames drive the notification routines,
// and helpers to run a load to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "notifications/CorvaneNotificate.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt::test {

// Owns the routines under test.
class RoutineHost : public Component {
    RT_COMPONENT(RoutineHost)
};

class NotificationsStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-notifications-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        DataFolder::Override(_folder);
        ASSERT_TRUE(Prefs::Open(_folder + "/prefs.sqlite"));
        CorvaneNotificate::SetServerAddress("");
        CorvaneNotificate::Init("Ragtumble", std::chrono::hours(24), false);
    }
    void TearDown() override {
        CorvaneNotificate::SetServerAddress("");
        CorvaneNotificate::Init("", std::chrono::seconds(0), false);
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    std::string _folder;
};

class NotificationsLoad : public NotificationsStore {
protected:
    void SetUp() override {
        NotificationsStore::SetUp();
        engine.NewEmptyScene("Notifications");
        host = &GameObject::Create("host")->AddComponent<RoutineHost>();
    }

    // A new launch: the settings of the game, then Load run frame by frame until it ends. Each
    // frame lasts a millisecond of real time, so the local server has time to answer. Returns the
    // frames it took, or -1 when it did not end within maxFrames.
    int Launch(float timeout = 3, int maxFrames = 20000) {
        CorvaneNotificate::Init("Ragtumble", std::chrono::hours(24), false);
        loaded = -1;
        host->StartRoutine(CorvaneNotificate::Load(timeout, [this](const auto& list) { loaded = static_cast<int>(list.size()); }));
        if (!CorvaneNotificate::IsLoading()) return 0;
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Tick(1.0f / 60.0f);
            if (!CorvaneNotificate::IsLoading()) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }

    Engine engine;
    RoutineHost* host = nullptr;
    int loaded = -1;  // the size of the list the callback got; -1: not called
};

}  // namespace rt::test
