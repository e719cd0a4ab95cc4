/*
 * Keeps custom levels as one file each in a folder of their own. File names come from the level
 * name passed through CorrectName, and saving, checking and deleting all apply it so that they
 * reach the same file. ReadIntoApp loads the whole folder and replaces both the level list in App
 * and the list of damaged files.
 */
#include "editor/CustomLevelsManager.h"

#include "app/App.h"
#include "app/CorrectName.h"
#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

namespace rt {

namespace {
constexpr const char* LEVEL_EXTENSION = "lvl";
}  // namespace

std::string CustomLevelsManager::Folder() { return DataFolder::Path() + "/CustomLevels"; }

std::string CustomLevelsManager::GetPath(const std::string& name, const std::string& ext) {
    return Folder() + "/" + name + "." + ext;
}

// Returns false after any failed step. Two names that CorrectName turns into the same text share
// one file.
bool CustomLevelsManager::SaveLevel(const CustomLevel& level) {
    const std::string name = CorrectName(level.Name);
    if (name.empty()) {
        Log::Error("Cannot save a custom level without a usable name: \"" + level.Name + "\"");
        return false;
    }
    if (!CreateFolder(Folder())) return false;
    const auto bytes = StoredObjects::Write(level);
    if (!bytes) {
        Log::Error("Cannot encode the custom level " + name + ": " + bytes.Error());
        return false;
    }
    // The level is fully encoded before this point, so an encoding error leaves an existing file
    // untouched.
    if (const Status written = StoredFile::WriteAtomically(GetPath(name, LEVEL_EXTENSION), bytes.Value()); !written) {
        Log::Error(written.Error());
        return false;
    }
    Log::Info("SAVE LEVEL " + name);
    return true;
}

CustomLevelsManager::Loaded CustomLevelsManager::LoadLevels() {
    Loaded out;
    CreateFolder(Folder());
    for (const std::string& file : ListFiles(Folder(), std::string("*.") + LEVEL_EXTENSION)) {
        // Cuts the dot and the extension: "abc.lvl" has 7 characters, and 7 - 1 - 3 leaves "abc".
        // The result is used only for the log.
        const std::string name = file.substr(0, file.size() - 1 - std::string_view(LEVEL_EXTENSION).size());
        Log::Info("LOAD LEVEL " + name);
        const auto bytes = StoredFile::ReadAll(Folder() + "/" + file);
        if (!bytes) {
            Log::Error("Damaged custom level " + file + ": " + bytes.Error());
            // An unreadable file is noted with its extension and the loop goes on, so one bad file
            // does not hide the other levels.
            out.damaged.push_back(file);
            continue;
        }
        auto level = StoredObjects::ReadAs<CustomLevel>(bytes.Value());
        if (!level) {
            Log::Error("Damaged custom level " + file + ": " + level.Error());
            out.damaged.push_back(file);
            continue;
        }
        out.levels.push_back(std::move(level).Value());
    }
    return out;
}

bool CustomLevelsManager::CheckLevelExist(const std::string& name) {
    const std::string corrected = CorrectName(name);
    // A name with nothing left after correction counts as not existing, so DeleteLevel ignores it
    // as well.
    return !corrected.empty() && FileExists(GetPath(corrected, LEVEL_EXTENSION));
}

void CustomLevelsManager::DeleteLevel(const std::string& name) {
    if (!CheckLevelExist(name)) return;
    const std::string corrected = CorrectName(name);
    DeleteFile(GetPath(corrected, LEVEL_EXTENSION));
    Log::Info("DELETE LEVEL " + corrected);
}

void CustomLevelsManager::DeleteDamagedFile(const std::string& fileName) {
    // Only a plain name inside the folder: the list came from there.
    if (fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos) return;
    auto& damaged = DamagedFiles();
    if (DeleteFile(Folder() + "/" + fileName)) Log::Info("DELETE LEVEL " + fileName);
    // The entry goes even if the file could not be deleted. A file that remains is tried again at
    // the next ReadIntoApp.
    std::erase(damaged, fileName);
}

void CustomLevelsManager::ReadIntoApp() {
    Loaded loaded = LoadLevels();
    App::CustomLevels() = std::move(loaded.levels);
    DamagedFiles() = std::move(loaded.damaged);
}

// The list is created on first use and returned by reference, so callers change the one shared
// copy.
std::vector<std::string>& CustomLevelsManager::DamagedFiles() {
    static std::vector<std::string> files;
    return files;
}

}  // namespace rt
