#pragma once
// Devices for backup tests: each is a data folder with its own preference store, four levels under
// one scratch root, so that all of them share the backup file in that root. The catalogs are small
// and written by the fixture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "persistence/BackupManager.h"
#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"
#include "support/AssetFolder.h"

namespace rt::test {

class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-backup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        for (const auto& [folder, name, price] : std::vector<std::tuple<std::string, std::string, int>>{
                 {"Levels", "Alpha", 0}, {"Levels", "Beta", 500}, {"Levels", "Gamma", 900}, {"Props", "Wall", 0},
                 {"Props", "Cone", 50}, {"Vehicles", "None", 0}, {"Vehicles", "Bike", 300}, {"Dolls", "Simple", 0}})
            _assets.Write(folder + "/" + name + ".json",
                          R"({ "name": ")" + name + R"(", "components": [ { "type": "BaseShopElement", "_price": )" +
                              std::to_string(price) + " } ] }");
        UseDevice("first");
    }
    void TearDown() override {
        App::ResetForTests();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    // Switches to the data folder of that name (a fresh installation the first time) and starts the
    // app state on it.
    void UseDevice(const std::string& name) {
        App::ResetForTests();
        Prefs::Close();
        DataFolder::Override(_root + "/" + name + "/b/c/data");
        ASSERT_TRUE(Prefs::Open(DataFolder::Path() + "/prefs.sqlite"));
        UserData::Load();
        App::Init();
    }
    // The app as the next start sees it: the store read again.
    void Restart() {
        App::ResetForTests();
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(DataFolder::Path() + "/prefs.sqlite"));
        UserData::Load();
        App::Init();
    }

    std::string BackupFile() const { return _root + "/Ragtumble.bak"; }
    static std::string InData(const std::string& name) { return DataFolder::Path() + "/" + name; }

    // A saved replay as the replay storage leaves it: both files, and listed in the app.
    static void SaveReplay(const std::string& name, const Replay& replay, const DismountData& data) {
        ASSERT_TRUE(StoredFile::WriteAtomically(InData(name + ".rpl"), StoredObjects::Write(replay).Value()));
        ASSERT_TRUE(StoredFile::WriteAtomically(InData(name + ".add"), StoredObjects::Write(data).Value()));
        App::AddReplayData(name, data);
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        auto bytes = StoredFile::ReadAll(path);
        return bytes ? bytes.Value() : std::vector<uint8_t>{};
    }

    AssetFolder _assets;
    std::string _root;
};

}  // namespace rt::test
