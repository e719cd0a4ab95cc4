/*
 * Brings files dropped on the window into the game's own stores. Update passes each dropped path
 * to Drop, which lets Check decode it and compare the decoded kind with the extension. Check
 * writes nothing and returns either a refusal text or the decoded content. Drop then shows the
 * refusal, stores a replay or level under a free name and adds it to App's list, or asks before a
 * backup is restored.
 */
#include "editor/FileImport.h"

#include <algorithm>
#include <filesystem>

#include "app/App.h"
#include "app/CorrectName.h"
#include "editor/CustomLevelsManager.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "persistence/BackupManager.h"
#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "replay/ReplayManager.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"

namespace rt {

RT_REGISTER_COMPONENT(FileImport)

namespace {

namespace fs = std::filesystem;

// The case numbers are the positions of the alternatives in StoredObject, so a new order there
// needs the same order here.
std::string KindWord(const StoredObject& o) {
    switch (o.index()) {
        case 0: return Sl::GetValue("KindLevel");
        case 1: return Sl::GetValue("KindReplay");
        case 2: return Sl::GetValue("KindDescription");
        default: return Sl::GetValue("KindBackup");
    }
}

// A read error and a decoding error leave through the same Result, so callers check only once.
Result<StoredObject> Decode(const std::string& path) {
    const auto bytes = StoredFile::ReadAll(path);
    if (!bytes) return Result<StoredObject>::Failure(bytes.Error());
    return StoredObjects::Read(bytes.Value());
}

FileImport::Checked Refuse(std::string reason) {
    FileImport::Checked c;
    c.refusal = std::move(reason);
    return c;
}

// The first of name, name 2, name 3, ... that taken() says is free.
template <class Taken>
std::string Free(const std::string& wanted, Taken taken) {
    // The name is corrected before the test, so what is tested is the very name the file will get.
    std::string base = CorrectName(wanted);
    if (base.empty()) base = "Imported";
    if (!taken(base)) return base;
    // Counting starts at 2: with "Hill" and "Hill 2" taken, the result is "Hill 3".
    for (int i = 2;; ++i)
        if (const std::string name = base + " " + std::to_string(i); !taken(name)) return name;
}

void Tell(const std::string& text) { MessageBox::Show(text); }

}  // namespace

void FileImport::Watch() {
    static Ref<FileImport> watcher;
    if (watcher) return;
    GameObject* go = GameObject::Create("FileImport");
    // Keeps the watcher through scene loads, so drops work in every scene after this call.
    DontDestroyOnLoad(*go);
    watcher = &go->AddComponent<FileImport>();
}

void FileImport::Update() {
    for (const std::string& path : Input::DroppedFiles()) Drop(path);
}

FileImport::Checked FileImport::Check(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // Lower case lets "RUN.RPL" pass as ".rpl". The unsigned char parameter matters because
    // tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".rpl" && ext != ".lvl" && ext != ".bak") return Refuse(Sl::GetValue("ImportUnknownType"));
    auto decoded = Decode(path);
    if (!decoded) {
        Log::Warning("Import of " + path + " refused: " + decoded.Error());
        return Refuse(Sl::GetValue("ImportUnreadable"));
    }
    StoredObject& object = decoded.Value();
    // Reads object by reference when called, so it must run before object's content is moved into
    // the result.
    const auto wrongKind = [&](const char* promised) {
        Log::Warning("Import of " + path + " refused: it holds a " + std::string(StoredObjects::ClassName(object)));
        return Refuse(FormatText(Sl::GetValue("ImportWrongKind"), {KindWord(object), Sl::GetValue(promised)}));
    };
    Checked c;
    if (ext == ".rpl") {
        if (!std::holds_alternative<Replay>(object)) return wrongKind("KindReplay");
        // "run.rpl" needs "run.add" in the same folder; without it the replay is refused.
        const std::string add = fs::path(path).replace_extension(".add").string();
        // With an error code the file test returns false on failure instead of throwing.
        std::error_code ec;
        if (!fs::is_regular_file(add, ec)) return Refuse(Sl::GetValue("ImportNoDescription"));
        auto description = Decode(add);
        if (!description) {
            Log::Warning("Import of " + add + " refused: " + description.Error());
            return Refuse(Sl::GetValue("ImportUnreadable"));
        }
        if (!std::holds_alternative<DismountData>(description.Value())) {
            // Puts the wrong content into object so that wrongKind names what the .add holds, not
            // the replay.
            object = std::move(description).Value();
            return wrongKind("KindDescription");
        }
        c.description = std::get<DismountData>(std::move(description).Value());
        c.content = std::get<Replay>(std::move(object));
    } else if (ext == ".lvl") {
        if (!std::holds_alternative<CustomLevel>(object)) return wrongKind("KindLevel");
        c.content = std::get<CustomLevel>(std::move(object));
    } else {
        if (!std::holds_alternative<Backup>(object)) return wrongKind("KindBackup");
        c.content = std::get<Backup>(std::move(object));
    }
    return c;
}

// A replay is stored with its description, so a name counts as taken when either of the two
// exists.
std::string FileImport::FreeReplayName(const std::string& wanted) {
    return Free(wanted, [](const std::string& n) {
        return ReplayManager::CheckReplayExist(n) || ReplayManager::CheckReplayAdditionalDataExist(n);
    });
}

// Looks on disk and in App's list, since a level may be known to only one of them.
std::string FileImport::FreeLevelName(const std::string& wanted) {
    return Free(wanted, [](const std::string& n) {
        const auto& levels = App::CustomLevels();
        return CustomLevelsManager::CheckLevelExist(n) ||
               std::any_of(levels.begin(), levels.end(), [&](const CustomLevel& l) { return l.Name == n; });
    });
}

void FileImport::Drop(const std::string& path) {
    Log::Info("DROP " + path);
    Checked c = Check(path);
    const std::string file = fs::path(path).filename().string();
    if (!c.refusal.empty()) {
        Tell(FormatText(Sl::GetValue("ImportRefusedDialog"), {file, c.refusal}));
        return;
    }
    const std::string stem = fs::path(path).stem().string();
    if (auto* replay = std::get_if<Replay>(&c.content)) {
        const std::string name = FreeReplayName(stem);
        // The list is changed only after the save succeeds, so a failed import leaves no entry
        // without a file.
        if (!ReplayManager::SaveReplay(name, *replay, &c.description)) {
            Tell(Sl::GetValue("NotEnoughMemoryDialog"));
            return;
        }
        App::AddReplayData(name, c.description);
        App::SortReplaysData();
        Tell(FormatText(Sl::GetValue("ImportedReplayDialog"), {name}));
    } else if (auto* level = std::get_if<CustomLevel>(&c.content)) {
        // The name stored inside the level wins over the file name, which serves only when the
        // level has none. The free name is written into the level before saving, so file and list
        // entry agree.
        level->Name = FreeLevelName(level->Name.empty() ? stem : level->Name);
        if (!CustomLevelsManager::SaveLevel(*level)) {
            Tell(Sl::GetValue("NotEnoughMemoryDialog"));
            return;
        }
        App::CustomLevels().push_back(*level);
        App::SortCustomLevelsInfos();
        Tell(FormatText(Sl::GetValue("ImportedLevelDialog"), {level->Name}));
    } else if (auto* backup = std::get_if<Backup>(&c.content)) {
        // Shared ownership lets the OK action keep the backup after this function's own copy is
        // gone.
        auto kept = std::make_shared<Backup>(std::move(*backup));
        MessageBox::Show(FormatText(Sl::GetValue("ImportBackupDialog"), {file}),
                         MessageBoxConfig().SetCancelButton(true).SetOkAction([kept](const std::string&) {
                             BackupManager::RestoreBackup(*kept);
                             // The first scene lists the restored replays and levels again.
                             Loading::Load("First");
                         }));
    }
}

}  // namespace rt
