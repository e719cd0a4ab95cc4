/*
 * Gathers the player's state into one Backup value, encodes it to a file, and plays such a value
 * back into preferences and per-item files. Saving runs MakeBackup, then WriteBackup, and stops at
 * the first failure. Loading decodes the complete file before Restore makes its first change;
 * after that, a replay or level that cannot be written is logged and passed over while the others
 * go on. The app's replay and custom level lists are the source when saving and are emptied by a
 * restore.
 */
#include "persistence/BackupManager.h"

#include <cstdlib>

#include "app/App.h"
#include "app/CorrectName.h"
#include "persistence/BackupPath.h"
#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

namespace rt {

namespace {

// Not catalog items, but bought with coins too.
constexpr const char* EXTRA_ITEMS[] = {"Level Editor", "Manual Mode"};

// One text shared by the static methods; a reference to it is what LastError returns, so the next
// LoadBackup changes what the caller sees.
std::string& ErrorText() {
    static std::string error;
    return error;
}

std::string ReplayPath(const std::string& name, const char* extension) {
    return DataFolder::Path() + "/" + CorrectName(name) + extension;
}

std::string LevelPath(const std::string& name) {
    return DataFolder::Path() + "/CustomLevels/" + CorrectName(name) + ".lvl";
}

template <class T>
Status WriteStored(const std::string& path, const T& object) {
    // Encoding comes first, so an object that cannot be encoded never touches the file at path.
    const auto bytes = StoredObjects::Write(object);
    if (!bytes) return Status::Failure("cannot encode " + path + ": " + bytes.Error());
    return StoredFile::WriteAtomically(path, bytes.Value());
}

// The replay file of name: none when it is missing, a failure when it cannot be read.
Result<std::optional<Replay>> ReadReplay(const std::string& name) {
    using R = Result<std::optional<Replay>>;
    const std::string path = ReplayPath(name, ".rpl");
    // A missing file is a success holding none, which lets the backup go on without that replay; a
    // file that exists but cannot be read or decoded is a failure and stops it.
    if (!FileExists(path)) return R::Success(std::nullopt);
    Log::Info("LOAD REPLAY " + CorrectName(name));
    const auto bytes = StoredFile::ReadAll(path);
    if (!bytes) return R::Failure(bytes.Error());
    auto replay = StoredObjects::ReadAs<Replay>(bytes.Value());
    if (!replay) return R::Failure(path + " is unreadable: " + replay.Error());
    return R::Success(std::move(replay).Value());
}

void AddBuyStatus(Backup& b, const std::string& name) {
    // SetValue keeps the keys unique if a name turns up in more than one catalog. "None" stands
    // for no item and has no purchase to record.
    if (name != "None") SetValue(b.ItemBuyStatus, name, UserData::GetItemBuyStatus(name));
}

// Step 5 of a restore writes only what has a replay: a description alone is never listed.
void RestoreReplay(const std::string& name, const std::optional<Replay>* replay, const std::optional<DismountData>& data) {
    if (CorrectName(name).empty()) {
        Log::Warning("Backup: the replay \"" + name + "\" has no usable file name; skipped");
        return;
    }
    // Two kinds of absence meet here: a null pointer when the backup has no entry under this name,
    // and an empty optional when the entry records a missing file.
    if (!replay || !*replay) {
        Log::Warning("Backup: the replay \"" + name + "\" was missing when the backup was made; skipped");
        return;
    }
    Status written = WriteStored(ReplayPath(name, ".rpl"), **replay);
    // The description goes second and only after the replay was written, so a failed replay gets
    // no new description beside it.
    if (written && data) written = WriteStored(ReplayPath(name, ".add"), *data);
    if (!written) {
        Log::Error("Backup: " + written.Error());
        return;
    }
    Log::Info("SAVE REPLAY " + CorrectName(name));
}

void RestoreLevel(const CustomLevel& level) {
    if (CorrectName(level.Name).empty()) {
        Log::Warning("Backup: the custom level \"" + level.Name + "\" has no usable file name; skipped");
        return;
    }
    CreateFolder(DataFolder::Path() + "/CustomLevels");
    if (const Status written = WriteStored(LevelPath(level.Name), level); !written) {
        Log::Error("Backup: " + written.Error());
        return;
    }
    Log::Info("SAVE LEVEL " + CorrectName(level.Name));
}

// Writes over the present state without clearing it first: purchases, records and files that the
// backup does not name stay as they are.
void Restore(const Backup& b) {
    UserData& data = App::UserData();
    data.Coins.SetAndSave(b.Coins);
    data.GoalIndex.SetAndSave(b.GoalIndex);
    data.GoalValue.SetAndSave(b.GoalValue);
    data.PlayedTime.SetAndSave(b.PlayedTime);
    for (const auto& [name, status] : b.ItemBuyStatus) UserData::SetAndSaveItemBuyStatus(name, status);
    for (const CustomLevel& level : b.Customlevels) RestoreLevel(level);
    for (const auto& [key, record] : b.LevelsRecords) UserData::SetAndSaveLevelRecord(key, record);
    for (const auto& [name, description] : b.ReplaysData) RestoreReplay(name, FindValue(b.Replays, name), description);
    for (const auto& [statistic, value] : b.Statistics) {
        // A statistic of a newer game has nowhere to go here.
        const int n = static_cast<int>(statistic);
        // The number comes from the file, so it is checked before use: 14 is the last one
        // accepted, 15 is dropped.
        if (n >= 0 && n < STATISTICS_COUNT) UserData::SetStatistics(statistic, value);
    }
    // The lists still describe the state before the restore. Emptying them makes the first scene
    // read the files again, so callers must go there next.
    App::ReplaysData().clear();
    App::CustomLevels().clear();
}

}  // namespace

std::string BackupManager::Path() {
    const char* home = std::getenv("HOME");
    return BackupPathFor(DataFolder::Path(), home ? home : "");
}

Result<Backup> BackupManager::MakeBackup() {
    const UserData& data = App::UserData();
    Backup b(data.Coins.Value(), data.GoalIndex.Value(), data.GoalValue.Value(), data.PlayedTime.Value());
    for (const auto* catalog : {&App::PropNames(), &App::DollNames(), &App::LevelNames(), &App::VehicleNames()})
        for (const std::string& name : *catalog) AddBuyStatus(b, name);
    for (const char* name : EXTRA_ITEMS) AddBuyStatus(b, name);
    for (const CustomLevel& level : App::CustomLevels()) {
        b.Customlevels.push_back(level);
        // The prefix keeps a custom level's record apart from a built-in level of the same name: a
        // custom "Ramp" is stored as "CustomRamp". Restore passes the key on unchanged, so the
        // prefix must match the one used for records elsewhere.
        SetValue(b.LevelsRecords, "Custom" + level.Name, UserData::GetLevelRecord("Custom" + level.Name));
    }
    for (const std::string& name : App::LevelNames()) SetValue(b.LevelsRecords, name, UserData::GetLevelRecord(name));
    for (const auto& [name, description] : App::ReplaysData()) {
        auto replay = ReadReplay(name);
        // One damaged replay fails the whole snapshot, so SaveBackup never replaces an earlier
        // backup with one that lacks it.
        if (!replay) return Result<Backup>::Failure(replay.Error());
        b.Replays.emplace_back(name, std::move(replay).Value());
        b.ReplaysData.emplace_back(name, description);
    }
    for (const StatisticsName s : AllStatistics()) b.Statistics.emplace_back(s, UserData::GetStatistics(s));
    return Result<Backup>::Success(std::move(b));
}

bool BackupManager::WriteBackup(const Backup& backup) {
    const std::string path = Path();
    if (const Status written = WriteStored(path, backup); !written) {
        Log::Error("Backup not saved: " + written.Error());
        return false;
    }
    Log::Info("SAVE BACKUP " + path);
    return true;
}

bool BackupManager::SaveBackup() {
    const auto backup = MakeBackup();
    if (!backup) {
        Log::Error("Backup not saved: " + backup.Error());
        return false;
    }
    return WriteBackup(backup.Value());
}

BackupLoadResult BackupManager::LoadBackup() {
    ErrorText().clear();
    const std::string path = Path();
    if (!FileExists(path)) return BackupLoadResult::NoBackup;
    Log::Info("LOAD BACKUP");
    const auto bytes = StoredFile::ReadAll(path);
    // A failed read is carried on as a failed decode, so both end in the one error branch below,
    // before anything is restored.
    auto backup = bytes ? StoredObjects::ReadAs<Backup>(bytes.Value()) : Result<Backup>::Failure(bytes.Error());
    if (!backup) {
        ErrorText() = path + " is unreadable: " + backup.Error();
        Log::Error("Backup not restored: " + ErrorText());
        return BackupLoadResult::Unreadable;
    }
    Restore(backup.Value());
    return BackupLoadResult::Restored;
}

// Leaves LastError as it was, since the backup is already decoded and nothing here can be
// unreadable.
void BackupManager::RestoreBackup(const Backup& backup) {
    Log::Info("LOAD BACKUP");
    Restore(backup);
}

const std::string& BackupManager::LastError() { return ErrorText(); }

}  // namespace rt
