/*
 * Drives the backup hooks that InstallBackupDialogs puts on MainScreen, from the saved file to the
 * box or scene that follows a load. The one test goes through the outcomes in order: no backup, an
 * unreadable one, then a good one restored. Each step relies on the file the step before it left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "persistence/BackupDialogs.h"
#include "persistence/BackupManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"
#include "ui/MainScreen.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

// The main screen's backup hooks with the real message box and loading overlay.
class BackupDialogs : public UiTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-backup-dialogs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // The backup goes four levels above the data folder, which here is the scratch root
        // itself, so TearDown removes it too.
        DataFolder::Override(_root + "/a/b/c/data");
        ASSERT_TRUE(Prefs::Open(DataFolder::Path() + "/prefs.sqlite"));
        UserData::Load();
        App::ResetForTests();
        App::Init();
        InstallBackupDialogs();
    }
    void TearDown() override {
        // The hooks are static and would otherwise stay installed for later tests.
        MainScreen::SaveBackup = nullptr;
        MainScreen::LoadBackup = nullptr;
        App::ResetForTests();
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::string _root;
};

TEST_F(BackupDialogs, SaveWritesTheFileAndLoadSaysWhatHappened) {
    ASSERT_TRUE(MainScreen::SaveBackup && MainScreen::LoadBackup) << "the backup button shows only with both";
    EXPECT_FALSE(MainScreen::LoadBackup()) << "no backup: the screen says it is missing";

    MainScreen::SaveBackup();
    ASSERT_TRUE(FileExists(BackupManager::Path()));
    ASSERT_TRUE(WriteFileAtomic(BackupManager::Path(), std::string_view("not a backup")));
    // True although nothing is restored: the hook has taken care of the message itself, unlike
    // with a missing file.
    EXPECT_TRUE(MainScreen::LoadBackup());
    ASSERT_TRUE(MessageBox::IsShowing()) << "an unreadable backup is a message of its own";
    const auto* text = MessageBox::Instance()->GetGameObject().FindChild("Window/Text")->GetComponentInChildren<Text>(true);
    EXPECT_NE(text->GetText().find("备份"), std::string::npos) << text->GetText();
    MessageBox::Instance()->PressOk();
    Frame(60);

    // Saving again replaces the broken bytes with a good backup.
    MainScreen::SaveBackup();
    EXPECT_TRUE(MainScreen::LoadBackup());
    Frame(120);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First") << "a restore starts the game over";
}

}  // namespace
}  // namespace rt::test
