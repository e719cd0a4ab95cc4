#pragma once
// Saves all progress into the backup file and restores it: coins, goal, played time, purchases,
// custom levels, records, replays with their descriptions, statistics. The file is replaced
// atomically, and a restore reads the whole file before it changes anything.
#include <string>

#include "persistence/model/Backup.h"
#include "persistence/nrbf/Result.h"

namespace rt {

enum class BackupLoadResult { Restored = 0, NoBackup = 1, Unreadable = 2 };

class BackupManager {
public:
    // The backup file of the current data folder (see BackupPath.h).
    static std::string Path();

    // The snapshot of the player's state; fails when a listed replay's file is damaged.
    static Result<Backup> MakeBackup();
    // Encodes and writes backup to Path(); false (logged) on failure, the earlier file untouched.
    static bool WriteBackup(const Backup& backup);
    // MakeBackup and WriteBackup.
    static bool SaveBackup();

    // Restores from Path(). After Restored the replay and custom level lists of the app are empty,
    // and the caller reloads the first scene, which reads them from the files again. NoBackup and
    // Unreadable change nothing; the reason of Unreadable is in LastError().
    static BackupLoadResult LoadBackup();
    // Restores a backup read elsewhere (a dropped file); the lists of the app are empty after it,
    // as after LoadBackup.
    static void RestoreBackup(const Backup& backup);
    static const std::string& LastError();
};

}  // namespace rt
