// Stored replays: "<data folder>/<name>.rpl" holds the replay, "<name>.add" its description. Every
// write goes through a temporary file and a rename, so a crash mid-save leaves the old file whole.
#include "app/App.h"
#include "app/CorrectName.h"
#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {

constexpr const char* REPLAY_EXTENSION = ".rpl";
constexpr const char* ADDITIONAL_DATA_EXTENSION = ".add";

// Encodes the whole value in memory before touching the disk, so a value that cannot be encoded
// leaves the existing file as it was. Errors are logged here and callers get only a bool.
template <class T>
bool WriteStored(const std::string& path, const T& value) {
    const auto bytes = StoredObjects::Write(value);
    if (!bytes) {
        Log::Error("Cannot encode " + path + ": " + bytes.Error());
        return false;
    }
    if (const Status written = StoredFile::WriteAtomically(path, bytes.Value()); !written) {
        Log::Error(written.Error());
        return false;
    }
    return true;
}

// A read error is passed on as it is, while a decoding error gets the path put in front so that
// the log names the file.
template <class T>
Result<std::shared_ptr<T>> ReadStored(const std::string& path) {
    const auto bytes = StoredFile::ReadAll(path);
    if (!bytes) return Result<std::shared_ptr<T>>::Failure(bytes.Error());
    auto value = StoredObjects::ReadAs<T>(bytes.Value());
    if (!value) return Result<std::shared_ptr<T>>::Failure(path + ": " + value.Error());
    return Result<std::shared_ptr<T>>::Success(std::make_shared<T>(std::move(value).Value()));
}

}  // namespace

// The name is corrected here, so raw and corrected names lead to the same file. SaveReplay passes
// a name it has already corrected, which relies on CorrectName leaving its own result unchanged.
std::string ReplayManager::ReplayPath(const std::string& name) {
    return DataFolder::Path() + "/" + CorrectName(name) + REPLAY_EXTENSION;
}

std::string ReplayManager::AdditionalDataPath(const std::string& name) {
    return DataFolder::Path() + "/" + CorrectName(name) + ADDITIONAL_DATA_EXTENSION;
}

// True only when everything asked for was written. A null additionalData means there is no
// description to write, which is not an error.
bool ReplayManager::SaveReplay(const std::string& name, const rt::Replay& replay, const DismountData* additionalData) {
    const std::string corrected = CorrectName(name);
    if (!WriteStored(ReplayPath(corrected), replay)) return false;
    if (additionalData && !WriteStored(AdditionalDataPath(corrected), *additionalData)) return false;
    Log::Info("SAVE REPLAY " + corrected);
    return true;
}

// There are three outcomes to tell apart: success with an object, success with null when no such
// file exists, and failure when the file cannot be read or decoded. Callers must test the pointer
// as well as the Result.
Result<std::shared_ptr<Replay>> ReplayManager::LoadReplay(const std::string& name) {
    if (!CheckReplayExist(name)) return Result<std::shared_ptr<rt::Replay>>::Success(nullptr);
    Log::Info("LOAD REPLAY " + CorrectName(name));
    return ReadStored<rt::Replay>(ReplayPath(name));
}

Result<std::shared_ptr<DismountData>> ReplayManager::LoadReplayAdditionalData(const std::string& name) {
    if (!CheckReplayAdditionalDataExist(name)) return Result<std::shared_ptr<DismountData>>::Success(nullptr);
    Log::Info("LOAD REPLAY ADDITIONAL DATA " + CorrectName(name));
    return ReadStored<DismountData>(AdditionalDataPath(name));
}

bool ReplayManager::CheckReplayExist(const std::string& name) { return FileExists(ReplayPath(name)); }

bool ReplayManager::CheckReplayAdditionalDataExist(const std::string& name) {
    return FileExists(AdditionalDataPath(name));
}

// The replay file decides whether there is anything to delete; the description is optional and
// goes with it when present.
void ReplayManager::DeleteReplay(const std::string& name) {
    if (!CheckReplayExist(name)) return;
    DeleteFile(ReplayPath(name));
    if (CheckReplayAdditionalDataExist(name)) DeleteFile(AdditionalDataPath(name));
    Log::Info("DELETE REPLAY " + CorrectName(name));
}

std::vector<std::string> ReplayManager::LoadReplaysNames() {
    std::vector<std::string> names = ListFiles(DataFolder::Path(), std::string("*") + REPLAY_EXTENSION);
    // Cuts the four characters of the extension, so "Run 1.rpl" becomes "Run 1". The subtraction
    // relies on each listed name ending in the extension, as the pattern demands.
    for (std::string& n : names) n.resize(n.size() - std::string_view(REPLAY_EXTENSION).size());
    return names;
}

// Fills the list from the descriptions alone; the replays themselves are not decoded here. An
// entry that cannot be used is logged and skipped, so one bad file does not hide the rest.
void ReplayManager::LoadReplaysData() {
    for (const std::string& name : LoadReplaysNames()) {
        const auto data = LoadReplayAdditionalData(name);
        // This catches an unreadable description. A missing one counts as success with a null
        // pointer and is caught by the next test, before the value is dereferenced.
        if (!data) {
            Log::Warning("Skipped stored replay " + AdditionalDataPath(name) + ": " + data.Error());
            continue;
        }
        // The replays screen shows a description for every entry.
        if (!data.Value()) {
            Log::Warning("Skipped stored replay " + ReplayPath(name) + ": its description " +
                         AdditionalDataPath(name) + " is missing");
            continue;
        }
        App::AddReplayData(name, *data.Value());
    }
    // Sorted once, after the whole folder has been gone through.
    App::SortReplaysData();
}

}  // namespace rt
