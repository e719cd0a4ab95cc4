#pragma once
// Files dropped on the window: a replay (.rpl, with its .add beside it), a custom level (.lvl) or a
// backup (.bak). Each is decoded and must hold the kind its name promises; a replay or level is
// copied into the data folder under a free name and listed, a backup is restored after asking.
// Anything else is refused with a message box that names the reason, and nothing changes.
// It lives here because this module reaches every store: replays, levels and backups.
#include <optional>
#include <string>
#include <variant>

#include "persistence/model/Backup.h"
#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/Replay.h"
#include "platform/core/Component.h"

namespace rt {

class FileImport : public Component {
    RT_COMPONENT(FileImport)
public:
    struct Checked {
        // Empty when the file can be imported; else the localized reason.
        std::string refusal;
        std::variant<std::monostate, Replay, CustomLevel, Backup> content;
        DismountData description;  // a replay's, from its .add
    };

    // Puts the watcher of dropped files into the persistent scene (once).
    static void Watch();
    // Decodes path as the kind its extension names; changes nothing.
    static Checked Check(const std::string& path);
    // Check, then import and tell the player (a backup asks before it is restored).
    static void Drop(const std::string& path);
    // The corrected name, or it followed by " 2", " 3", ... until nothing has it yet.
    static std::string FreeReplayName(const std::string& wanted);
    static std::string FreeLevelName(const std::string& wanted);

    void Update() override;
};

}  // namespace rt
