/*
 * Fills the main screen's two backup hooks with calls to BackupManager and turns the result of a
 * restore into a message box or a scene load.
 */
#include "persistence/BackupDialogs.h"

#include "localization/Sl.h"
#include "persistence/BackupManager.h"
#include "ui/Loading.h"
#include "ui/MainScreen.h"
#include "ui/MessageBox.h"

namespace rt {

namespace {

std::string UnreadableText() { return Sl::GetValue("UnreadableBackupDialog"); }

// False means only that there was no backup; an unreadable one returns true because the player has
// already been told.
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
