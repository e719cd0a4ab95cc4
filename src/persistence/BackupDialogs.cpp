#include "persistence/BackupDialogs.h"

#include "localization/Sl.h"
#include "persistence/BackupManager.h"
#include "ui/Loading.h"
#include "ui/MainScreen.h"
#include "ui/MessageBox.h"

namespace rt {

namespace {

constexpr const char* UNREADABLE_KEY = "UnreadableBackupDialog";

// Until the language table has the text, the player still gets a sentence rather than a key.
std::string UnreadableText() {
    const std::string text = Sl::GetValue(UNREADABLE_KEY);
    return text != UNREADABLE_KEY ? text : "备份文件已损坏，无法读取!";
}

bool Restore() {
    switch (BackupManager::LoadBackup()) {
        case BackupLoadResult::NoBackup: return false;
        case BackupLoadResult::Unreadable: MessageBox::Show(UnreadableText()); return true;
        case BackupLoadResult::Restored: Loading::Load("First"); return true;
    }
    return false;
}

}  // namespace

void InstallBackupDialogs() {
    MainScreen::SaveBackup = [] { BackupManager::SaveBackup(); };
    MainScreen::LoadBackup = Restore;
}

}  // namespace rt
